#!/usr/bin/env bash
# install-check.sh BUILD_DIR PREFIX: installs into PREFIX (emptied first) and checks the layout.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*" >&2; exit 1; }
lib=$(find "$prefix" -type d -name tarvane-corvalis -path '*lib*' | head -n 1)
[ -n "$lib" ] || fail "no program folder"
for f in tarvane-corvalis tarvane-convert tarvane-capture libtarvane-mediaengine.so upc.xml languages/videoconverter_de.qm; do
  [ -e "$lib/$f" ] || fail "missing $lib/$f"
done
# The window program loads the media engine from beside itself; the module finds its libraries.
if ldd "$lib/libtarvane-mediaengine.so" | grep -q "not found"; then fail "the engine module misses libraries"; fi
if ldd "$lib/tarvane-corvalis" | grep -Eq "libav|libsw|libmpv"; then fail "the window program links media libraries"; fi
[ -x "$prefix/bin/tarvane-corvalis" ] || fail "no command on the PATH"
[ "$(readlink -f "$prefix/bin/tarvane-corvalis")" = "$(readlink -f "$lib/tarvane-corvalis")" ] || fail "command points elsewhere"
desktop=$prefix/share/applications/tarvane-corvalis.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -q "^Exec=tarvane-corvalis %F$" "$desktop" || fail "desktop entry starts another program"
icon=$prefix/share/icons/hicolor/256x256/apps/tarvane-corvalis.png
[ "$(identify -format '%wx%h' "$icon")" = 256x256 ] || fail "icon missing or not 256x256"
[ -f "$prefix/share/icons/hicolor/scalable/apps/tarvane-corvalis.svg" ] || fail "no scalable icon"
for page in tarvane-corvalis tarvane-convert; do
  [ -f "$prefix/share/man/man1/$page.1" ] || fail "no manual page $page.1"
done
[ -f "$prefix/share/bash-completion/completions/tarvane-convert" ] || fail "no bash completion"
[ -f "$lib/guide/index.html" ] || fail "no user guide beside the program"
echo "install: passed ($lib)"
