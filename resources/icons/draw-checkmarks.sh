#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the check mark of ticked check boxes (white, and grey for a disabled box) at 1x, 2x and 3x, so that the
# style sheet's picture stays sharp on high-density screens (Qt picks the @2x/@3x file by the screen's scale).
# Icon files (32-bit BMP inside): the ICO reader is the one image plugin Qt then loads; for a PNG, or any other
# picture, it loads all of them, with their libraries, before the window's first paint.
# Run from anywhere: sh resources/icons/draw-checkmarks.sh
set -eu
cd "$(dirname "$0")"
for scale in 1 2 3; do
    size=$((12 * scale))
    suffix=$([ "$scale" = 1 ] && echo "" || echo "@${scale}x")
    points=$(awk -v s="$scale" 'BEGIN { printf "%.2f,%.2f %.2f,%.2f %.2f,%.2f", 2.5*s, 6.3*s, 5*s, 8.8*s, 9.6*s, 3.4*s }')
    width=$(awk -v s="$scale" 'BEGIN { printf "%.1f", 1.8*s }')
    for variant in "check:white" "check-disabled:#9A9A9A"; do
        convert -size "${size}x${size}" xc:none -stroke "${variant#*:}" -strokewidth "$width" -fill none \
            -draw "stroke-linecap round stroke-linejoin round polyline $points" \
            PNG32:- | convert PNG32:- -define icon:format=bmp ICO:"${variant%%:*}$suffix.ico"
    done
done
