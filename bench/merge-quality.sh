#!/usr/bin/env bash
# Merges a 12 s 1080p 30 fps clip and an 8 s 720p 60 fps clip with profile 1107 (H.264 HD: 1280x720,
# 24 fps, x264 10 Mbit/s, AC-3 192 kbit/s 48 kHz stereo, Matroska) through the command-line
# converter, and the same merge with one ffmpeg program run (concat filter, the same values), in
# alternating pairs. Both are compared with a lossless encoding of the same merge (ffmpeg's ssim
# filter); prints the SSIM of both, the median wall time of both and the median per-pair ratio.
#
# Usage: bench/merge-quality.sh [BUILD_DIR] [PAIRS]   (defaults: build, 3)
# Needs: ffmpeg, bash 5. Not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
build=${1:-$root/build}
pairs=${2:-3}

cli=$build/bin/tarvane-convert
[ -x "$cli" ] || { echo "tarvane-convert not built in $build" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/merge-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The converter keeps its settings in the user's folders: give it fresh ones, as a new user has.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"

a=$work/a1080p30.mp4
b=$work/b720p60.mp4
make_source "$a" 12
echo "making the 720p 60 fps 8 s source..."
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc=size=1280x720:rate=60:duration=8" \
  -f lavfi -i "sine=frequency=660:sample_rate=44100:duration=8" \
  -c:v libx264 -preset veryfast -b:v 6M -pix_fmt yuv420p -c:a aac -b:a 192k -ac 2 "$b"

# The merge as the profile asks for it; the encoder settings follow.
pictures='[0:v]scale=1280:720,fps=24,format=yuv420p[v0];[1:v]scale=1280:720,fps=24,format=yuv420p[v1];'
graph=$pictures'[0:a]aresample=48000[a0];[1:a]aresample=48000[a1];[v0][a0][v1][a1]concat=n=2:v=1:a=1[v][a]'
ff=(ffmpeg -hide_banner -loglevel error -y -i "$a" -i "$b" -filter_complex "$graph" -map '[v]' -map '[a]'
    -c:v libx264 -b:v 10M -c:a ac3 -b:a 192k -ar 48000 -ac 2 "$work/ffmpeg.mkv")
ours=("$cli" --profile 1107 --merge --output-dir "$work/out" "$a" "$b")

echo "making the lossless reference..."
ffmpeg -hide_banner -loglevel error -y -i "$a" -i "$b" -filter_complex "$pictures[v0][v1]concat=n=2[v]" -map '[v]' \
  -c:v libx264 -qp 0 -preset ultrafast "$work/reference.mkv"

# Wall seconds of one run, to the microsecond.
measure() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/stderr.txt" || {
    cat "$work/stderr.txt" >&2
    exit 1
  }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}

# The SSIM (All) of a file's picture against the reference, frame by frame.
ssim() {
  ffmpeg -hide_banner -nostats -i "$1" -i "$work/reference.mkv" -lavfi '[0:v][1:v]ssim' -f null - 2>&1 |
    sed -n 's/.*All:\([0-9.]*\).*/\1/p' | tail -n 1
}

mkdir -p "$work/out"
: >"$work/ours.txt"
: >"$work/ffmpeg.txt"
: >"$work/ratio.txt"
for i in $(seq 1 "$pairs"); do
  rm -rf "$work/out"/*
  # Alternate which goes first, so neither always meets a warm or a cold cache.
  if [ $((i % 2)) -eq 1 ]; then
    x=$(measure "${ours[@]}"); y=$(measure "${ff[@]}")
  else
    y=$(measure "${ff[@]}"); x=$(measure "${ours[@]}")
  fi
  echo "pair $i: converter $x s, ffmpeg $y s"
  echo "$x" >>"$work/ours.txt"
  echo "$y" >>"$work/ffmpeg.txt"
  awk -v a="$x" -v b="$y" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio.txt"
done

merged=$(find "$work/out" -name '*.mkv' | head -n 1)
[ -n "$merged" ] || { echo "the converter wrote no merged file" >&2; exit 1; }
for f in "$merged" "$work/ffmpeg.mkv"; do
  ffprobe -v error -show_entries format=duration:stream=codec_name,width,height,r_frame_rate -of csv=p=0 "$f" |
    tr '\n' ' '
  echo " <- $(basename "$f")"
done
printf '%-10s %10s %12s\n' "" "SSIM" "median s"
printf '%-10s %10s %12s\n' converter "$(ssim "$merged")" "$(median <"$work/ours.txt")"
printf '%-10s %10s %12s\n' ffmpeg "$(ssim "$work/ffmpeg.mkv")" "$(median <"$work/ffmpeg.txt")"
printf 'wall time ratio (converter / ffmpeg, median of pairs): %s\n' "$(median <"$work/ratio.txt")"
