#!/usr/bin/env bash
# The core count of the settings caps the threads of every job: converts one 1080p 30 fps 10 s
# H.264/AAC source to H.264 HD (profile 1107) with the command-line converter, capped at one
# thread (--threads 1) and uncapped (every core, the default), alternating. Prints for each the
# median wall seconds, CPU seconds (user + system) and cores used (CPU seconds per wall second):
# about 1 for one thread, about the number of cores otherwise.
#
# Usage: bench/cores.sh [BUILD_DIR] [RUNS]   (defaults: build, 3)
# Needs: ffmpeg, bash 5. Not part of the test run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
build=${1:-$root/build}
runs=${2:-3}

cli=$build/bin/tarvane-convert
[ -x "$cli" ] || { echo "tarvane-convert not built in $build" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/cores-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Fresh settings, as a new user has: the core count is its default, every core.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"

src=$work/source1080p.mp4
make_source "$src" 10

# "wall cpu" seconds of one conversion, the converter's children included.
measure() {
  local out=$work/out
  rm -rf "$out" && mkdir -p "$out"
  local TIMEFORMAT='%R %U %S'
  { time "$cli" --profile 1107 --output-dir "$out" "$@" "$src" >/dev/null 2>"$work/stderr.txt"; } 2>"$work/time.txt" || {
    cat "$work/stderr.txt" >&2
    exit 1
  }
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time.txt"
}

declare -A wall cpu
for ((i = 0; i < runs; i++)); do
  for mode in one all; do
    if [ "$mode" = one ]; then read -r w c <<<"$(measure --threads 1)"; else read -r w c <<<"$(measure)"; fi
    wall[$mode]+="$w"$'\n'
    cpu[$mode]+="$c"$'\n'
  done
done

printf '%-18s %10s %10s %10s\n' threads "wall s" "cpu s" "cores used"
for mode in one all; do
  w=$(printf '%s' "${wall[$mode]}" | median)
  c=$(printf '%s' "${cpu[$mode]}" | median)
  label=$([ "$mode" = one ] && echo "1 (--threads 1)" || echo "every core ($(nproc))")
  awk -v l="$label" -v w="$w" -v c="$c" 'BEGIN { printf "%-18s %10.2f %10.2f %10.2f\n", l, w, c, c / w }'
done
