#!/usr/bin/env bash
# Twenty songs to MP3 (profile 1200: 128 kbit/s 44.1 kHz stereo) with the command-line converter
# in one run, which converts sound-only items side by side up to the core count, against the
# ffmpeg program run once per song one after another, in alternating pairs. Prints the median
# wall time of both and the median of the per-pair ratios (ffmpeg / converter).
#
# Usage: bench/batch-songs.sh [BUILD_DIR] [PAIRS] [SONGS] [SECONDS]   (defaults: build, 3, 20, 60)
# Needs: ffmpeg, bash 5. Not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
build=${1:-$root/build}
pairs=${2:-3}
songs=${3:-20}
seconds=${4:-60}

cli=$build/bin/tarvane-convert
[ -x "$cli" ] || { echo "tarvane-convert not built in $build" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/batch-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$work/songs"

echo "making $songs songs of $seconds s (44.1 kHz stereo WAV)..."
for i in $(seq -w 1 "$songs"); do
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=$((200 + 10#$i * 20)):sample_rate=44100:duration=$seconds" \
    -ac 2 -c:a pcm_s16le "$work/songs/song$i.wav"
done

converter_run() {
  rm -rf "$work/out" && mkdir -p "$work/out"
  "$cli" --profile 1200 --output-dir "$work/out" "$work"/songs/*.wav
}
ffmpeg_run() {
  rm -rf "$work/out" && mkdir -p "$work/out"
  for f in "$work"/songs/*.wav; do
    ffmpeg -hide_banner -loglevel error -y -i "$f" -vn -c:a libmp3lame -b:a 128k -ar 44100 -ac 2 \
      "$work/out/$(basename "${f%.wav}").mp3"
  done
}
measure() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}

echo "cores: $(nproc)"
: >"$work/conv" ; : >"$work/ff" ; : >"$work/ratio"
for _ in $(seq 1 "$pairs"); do
  c=$(measure converter_run)
  n=$(ls "$work/out"/*.mp3 | wc -l)
  [ "$n" -eq "$songs" ] || { echo "converter wrote $n of $songs files" >&2; exit 1; }
  f=$(measure ffmpeg_run)
  echo "$c" >>"$work/conv"; echo "$f" >>"$work/ff"
  awk -v c="$c" -v f="$f" 'BEGIN { printf "%.3f\n", f / c }' >>"$work/ratio"
  echo "pair: converter $c s, ffmpeg $f s"
done
printf '%-12s %12s %12s %12s\n' songs "converter s" "ffmpeg s" "ratio"
printf '%-12s %12s %12s %12s\n' "$songs x ${seconds}s" "$(median <"$work/conv")" "$(median <"$work/ff")" \
  "$(median <"$work/ratio")"
