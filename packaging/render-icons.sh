#!/usr/bin/env bash
# Renders the checked-in PNG icons from the SVG (run after changing it;
# needs rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" quillmere.svg -o "hicolor/${size}x${size}/apps/quillmere.png"
done
