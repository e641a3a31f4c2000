#!/usr/bin/env bash
# Converts the same 1080p 30 s source with the same settings (H.264 at a fixed bit rate, AAC,
# scaled to 1280x720) through the media engine and through the ffmpeg program, several times
# each, and prints the median wall time and peak memory of both and their ratios.
#
# Usage: bench/engine-vs-ffmpeg.sh [BUILD_DIR] [RUNS]   (defaults: build, 5)
# Needs: ffmpeg, /usr/bin/time (Debian package "time"). Not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
build=${1:-$root/build}
runs=${2:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/engine-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target mediaengine_convert >/dev/null
driver=$(find "$build" -type f -name mediaengine_convert -perm -u+x | head -n 1)
[ -x "$driver" ] || { echo "mediaengine_convert not built in $build" >&2; exit 1; }

src=$work/source1080p.mp4
make_source "$src" 30

# Same job both ways: H.264 3 Mbit/s at the source rate, AAC 128 kbit/s stereo 48 kHz, 1280x720.
engine_cmd=("$driver" "$src" "$work/engine.mp4" -vcodec libx264 -vb 3000000 -size 1280x720
            -acodec aac -ab 128000 -ar 48000 -ac 2)
ffmpeg_cmd=(ffmpeg -hide_banner -loglevel error -y -i "$src" -vf scale=1280:720 -c:v libx264 -b:v 3000k
            -c:a aac -b:a 128k -ar 48000 -ac 2 "$work/ffmpeg.mp4")

# Prints "wall-seconds peak-kilobytes cpu-seconds" of one run.
measure() {
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" || {
    cat "$work/stderr.txt" >&2
    exit 1
  }
  awk -F': ' '/Elapsed \(wall clock\)/ {
                n = split($2, t, ":"); s = 0
                for (i = 1; i <= n; i++) s = s * 60 + t[i]
                wall = s }
              /Maximum resident set size/ { rss = $2 }
              /User time \(seconds\)|System time \(seconds\)/ { cpu += $2 }
              END { print wall, rss, cpu }' "$work/time.txt"
}


: >"$work/engine.txt"
: >"$work/ffmpeg.txt"
for i in $(seq 1 "$runs"); do
  # Alternate which goes first, so neither always meets a warm or a cold cache.
  if [ $((i % 2)) -eq 1 ]; then
    measure "${engine_cmd[@]}" >>"$work/engine.txt"
    measure "${ffmpeg_cmd[@]}" >>"$work/ffmpeg.txt"
  else
    measure "${ffmpeg_cmd[@]}" >>"$work/ffmpeg.txt"
    measure "${engine_cmd[@]}" >>"$work/engine.txt"
  fi
  echo "run $i: engine $(tail -n 1 "$work/engine.txt")  ffmpeg $(tail -n 1 "$work/ffmpeg.txt")  (wall s, peak kB, cpu s)"
done

# On a shared machine the load drifts between runs: the ratio of each pair (run back to back)
# is steadier than the ratio of the two medians, so both are shown.
col() { cut -d' ' -f"$2" "$work/$1.txt" | median; }
pairs() { paste -d' ' <(cut -d' ' -f"$1" "$work/engine.txt") <(cut -d' ' -f"$1" "$work/ffmpeg.txt") |
          awk '{ print $1 / $2 }' | median; }
echo "outputs: engine $(ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 "$work/engine.mp4" | tr '\n' ' ')"
echo "         ffmpeg $(ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 "$work/ffmpeg.mp4" | tr '\n' ' ')"
echo "median of $runs runs (engine / ffmpeg):"
echo "  wall time   $(col engine 1) s / $(col ffmpeg 1) s   ratio of medians $(awk -v a="$(col engine 1)" -v b="$(col ffmpeg 1)" 'BEGIN { printf "%.3f", a / b }')   median paired ratio $(pairs 1)   (target <= 1.03)"
echo "  peak memory $(col engine 2) kB / $(col ffmpeg 2) kB   ratio of medians $(awk -v a="$(col engine 2)" -v b="$(col ffmpeg 2)" 'BEGIN { printf "%.3f", a / b }')   median paired ratio $(pairs 2)   (target <= 1.20)"
echo "  cpu time    $(col engine 3) s / $(col ffmpeg 3) s   ratio of medians $(awk -v a="$(col engine 3)" -v b="$(col ffmpeg 3)" 'BEGIN { printf "%.3f", a / b }')   median paired ratio $(pairs 3)"
