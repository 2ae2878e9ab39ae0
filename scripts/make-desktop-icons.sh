#!/usr/bin/env bash
# Renders the desktop icon packaging/icons/tonmeld.svg into the PNG sizes that menus and
# file managers without SVG support look for (packaging/icons/tonmeld-SIZE.png). Needs
# rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 32 48 128 256; do
  rsvg-convert -w "$size" -h "$size" packaging/icons/tonmeld.svg -o "packaging/icons/tonmeld-$size.png"
done
echo "packaging/icons/tonmeld-{16,32,48,128,256}.png written"
