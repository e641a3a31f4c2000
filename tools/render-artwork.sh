#!/usr/bin/env bash
# Renders the artwork sources to the PNGs the program loads.
#
#   tools/render-artwork.sh SRC OUT
#
# Every SRC/**/*.svg becomes OUT/**/*.png at the size the SVG declares, and OUT/**/*@2x.png at
# twice that size for screens scaled to 200 % (Qt's image loading, icons and style sheets pick the
# @2x file by its name). From SRC/logo.svg it also writes OUT/app-icon-256.png (desktop icon) and
# OUT/tray.ico (16, 32 and 48 px).
# Needs rsvg-convert (Debian: librsvg2-bin) and python3.
set -euo pipefail

if [ "$#" -ne 2 ]; then
    echo "usage: $0 SRC OUT" >&2
    exit 2
fi
src=${1%/}
out=${2%/}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "$0: rsvg-convert not found; install the librsvg2-bin package" >&2
    exit 1
fi
if ! command -v python3 >/dev/null 2>&1; then
    echo "$0: python3 not found" >&2
    exit 1
fi
if [ ! -d "$src" ]; then
    echo "$0: $src is not a folder" >&2
    exit 1
fi
if [ ! -f "$src/logo.svg" ]; then
    echo "$0: $src/logo.svg is missing; the icons are made from it" >&2
    exit 1
fi

# Renders one SVG; any message from rsvg-convert is treated as an error so that a broken
# drawing never slips into the build unnoticed.
render() {
    local log
    log=$(rsvg-convert "$@" 2>&1 >/dev/null) || { echo "$0: rsvg-convert failed: $log" >&2; exit 1; }
    if [ -n "$log" ]; then
        echo "$0: rsvg-convert warned on ${*: -1}: $log" >&2
        exit 1
    fi
}

mkdir -p "$out"
count=0
while IFS= read -r -d '' svg; do
    rel=${svg#"$src"/}
    png="$out/${rel%.svg}.png"
    mkdir -p "$(dirname "$png")"
    render -o "$png" "$svg"
    render -z 2 -o "${png%.png}@2x.png" "$svg"
    count=$((count + 1))
done < <(find "$src" -type f -name '*.svg' -print0 | LC_ALL=C sort -z)

render -w 256 -h 256 -o "$out/app-icon-256.png" "$src/logo.svg"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 32 48; do
    render -w "$size" -h "$size" -o "$tmp/logo-$size.png" "$src/logo.svg"
done
python3 "$here/make-ico.py" "$out/tray.ico" "$tmp/logo-16.png" "$tmp/logo-32.png" "$tmp/logo-48.png"

echo "rendered $count images (each also @2x), app-icon-256.png and tray.ico into $out"
