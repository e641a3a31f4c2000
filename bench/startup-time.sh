#!/usr/bin/env bash
# bench/startup-time.sh BUILD_DIR [RUNS]: time from start to a mapped window under Xvfb, for the
# program and for a bare frameless Qt window, run in turns; prints medians and their ratio, then
# the program's idle memory (resident set once the work after its first paint has settled).
# Not part of the test run. Build first: cmake --build BUILD_DIR --target tarvane-corvalis bench_bare_window
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-10}
if [ -z "${TC_BENCH_INNER:-}" ]; then
  export TC_BENCH_INNER=1
  # -noreset: the server would otherwise reset whenever its last client leaves, and refuse the
  # next program that connects meanwhile.
  exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" "$0" "$@"
fi
export QTWEBENGINE_DISABLE_SANDBOX=1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Milliseconds from exec to the window being viewable.
time_to_map() {
  local title=$1; shift
  local start end pid
  start=$(date +%s%N)
  HOME=$home TMPDIR=$home XDG_RUNTIME_DIR=$home "$@" >/dev/null 2>&1 &
  pid=$!
  # xdotool's own --sync polls only every half second: poll finer.
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    # A program that died (a lost display, a crash) would be waited for forever.
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
      echo "startup-time: $1 ended before its window showed" >&2
      exit 1
    fi
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}


# Kilobytes resident in the program once it idles with an empty list.
idle_rss() {
  local pid
  HOME=$home TMPDIR=$home XDG_RUNTIME_DIR=$home "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^Tarvane Corvalis\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "startup-time: $1 ended before its window showed" >&2; exit 1; }
    sleep 0.005
  done
  # The engine, the font scan and the kept list load after the first paint.
  sleep 3
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

program=() bare=()
time_to_map "Tarvane Corvalis" "$build/bin/tarvane-corvalis" >/dev/null   # warm-up
time_to_map "Bare Window" "$build/bin/bench_bare_window" >/dev/null
for _ in $(seq 1 "$runs"); do
  program+=("$(time_to_map "Tarvane Corvalis" "$build/bin/tarvane-corvalis")")
  bare+=("$(time_to_map "Bare Window" "$build/bin/bench_bare_window")")
done
p=$(printf '%s\n' "${program[@]}" | median)
b=$(printf '%s\n' "${bare[@]}" | median)
echo "program ms: ${program[*]}"
echo "bare    ms: ${bare[*]}"
echo "median program ${p} ms, bare ${b} ms, ratio $(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.2f", p / b }')"
rss=()
for _ in $(seq 1 "$runs"); do
  rss+=("$(idle_rss "$build/bin/tarvane-corvalis")")
done
echo "idle kB: ${rss[*]}"
echo "median idle memory $(printf '%s\n' "${rss[@]}" | median) kB"
