#!/usr/bin/env bash
# Converts one 1080p 30 fps 20 s H.264/AAC source as a user does, with the command-line converter
# and a catalogue profile, and the same job with the ffmpeg program, in alternating pairs. Prints
# the median wall time of both and the median of the per-pair ratios, for three kinds of profile:
#   1107 H.264 HD (1280x720, 24 fps, x264 10 Mbit/s, AC-3 192 kbit/s 48 kHz stereo, Matroska)
#   1016 DVD-Video (MPEG-2 720x576 25 fps 6 Mbit/s, AC-3 448 kbit/s, DVD program stream)
#   1200 MP3 (128 kbit/s 44.1 kHz stereo, no picture)
#
# With SOUND_TRACKS=2 the source holds two sound tracks, and the ffmpeg program maps the tracks the
# converter keeps: both into Matroska and the DVD, the first into the MP3.
#
# Usage: bench/cli-vs-ffmpeg.sh [BUILD_DIR] [PAIRS] [PROFILE ...]   (defaults: build, 5, all three)
# Needs: ffmpeg, bash 5. Not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
build=${1:-$root/build}
pairs=${2:-5}
shift $(($# > 2 ? 2 : $#))
profiles=("$@")
[ ${#profiles[@]} -gt 0 ] || profiles=(1107 1016 1200)

cli=$build/bin/tarvane-convert
[ -x "$cli" ] || { echo "tarvane-convert not built in $build" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The converter keeps its settings in the user's folders: give it fresh ones, as a new user has.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"

src=$work/source1080p.mp4
tracks=${SOUND_TRACKS:-1}
make_source "$src" 20 "$tracks"
every=(-map 0:v -map 0:a)
first=(-map 0:a:0)
[ "$tracks" -gt 1 ] || { every=(); first=(); }

# The ffmpeg program's job for each profile: the settings the profile gives the engine.
ffmpeg_job() {
  local out=$work/ffmpeg
  case $1 in
    1107) echo ffmpeg -hide_banner -loglevel error -y -i "$src" "${every[@]}" -vf scale=1280:720,fps=24 \
            -c:v libx264 -b:v 10M -c:a ac3 -b:a 192k -ar 48000 -ac 2 "$out.mkv" ;;
    1016) echo ffmpeg -hide_banner -loglevel error -y -i "$src" "${every[@]}" -vf scale=720:576,fps=25,setsar=64/45 \
            -c:v mpeg2video -b:v 6M -maxrate 9M -minrate 0 -bufsize 1835008 -g 15 \
            -c:a ac3 -b:a 448k -ar 48000 -ac 2 -f dvd "$out.vob" ;;
    1200) echo ffmpeg -hide_banner -loglevel error -y -i "$src" "${first[@]}" -vn -c:a libmp3lame -b:a 128k \
            -ar 44100 -ac 2 "$out.mp3" ;;
    *) echo "no ffmpeg job for profile $1" >&2; exit 1 ;;
  esac
}

# Wall seconds of one run, to the microsecond.
measure() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/stderr.txt" || {
    cat "$work/stderr.txt" >&2
    exit 1
  }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}


printf '%-8s %12s %12s %12s\n' profile "converter s" "ffmpeg s" "ratio"
for profile in "${profiles[@]}"; do
  read -r -a ff <<<"$(ffmpeg_job "$profile")"
  ours=("$cli" --profile "$profile" --output-dir "$work/out" "$src")
  mkdir -p "$work/out"
  : >"$work/ours.txt"
  : >"$work/ffmpeg.txt"
  : >"$work/ratio.txt"
  measure "${ours[@]}" >/dev/null # warm-up: caches and the converter's first-run folders
  rm -rf "$work/out"/*
  for i in $(seq 1 "$pairs"); do
    # Alternate which goes first, so neither always meets a warm or a cold cache.
    if [ $((i % 2)) -eq 1 ]; then
      a=$(measure "${ours[@]}"); b=$(measure "${ff[@]}")
    else
      b=$(measure "${ff[@]}"); a=$(measure "${ours[@]}")
    fi
    rm -rf "$work/out"/*
    echo "$a" >>"$work/ours.txt"
    echo "$b" >>"$work/ffmpeg.txt"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio.txt"
  done
  printf '%-8s %12s %12s %12s\n' "$profile" "$(median <"$work/ours.txt")" "$(median <"$work/ffmpeg.txt")" \
    "$(median <"$work/ratio.txt")"
done
