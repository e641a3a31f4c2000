#!/usr/bin/env bash
# atspi.sh PROGRAM PICKER [FILE...]: starts PROGRAM (with FILEs for its list) on a private virtual
# display with a private session and accessibility bus, and has PICKER choose a profile through
# that bus alone (PICKER PID AVI; TC_ATSPI_HOME names the program's home).
set -euo pipefail
program=$1
picker=$2
if [ -z "${TC_ATSPI_INNER:-}" ]; then
  export TC_ATSPI_INNER=1
  # The accessibility bus puts its socket in the runtime folder (else in ~/.cache): a folder of
  # its own, so that two of these runs side by side do not take each other's bus away.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  status=0
  dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@" || status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$status"
fi
shift 2

home=$(mktemp -d)
log=$home/program.log
cleanup() {
  kill "$pid" 2>/dev/null || true
  rm -rf "$home"
}
# Qt offers its widgets on the bus whether or not a screen reader has asked for them.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$(dirname "$0")/atspi-ready.py"
HOME=$home TMPDIR=$home XDG_RUNTIME_DIR=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share "$program" "$@" >"$log" 2>&1 &
pid=$!
trap cleanup EXIT
if ! TC_ATSPI_HOME=$home "$picker" "$pid" AVI; then
  echo "--- program output ---" >&2
  cat "$log" >&2 || true
  exit 1
fi
echo "atspi: passed"
