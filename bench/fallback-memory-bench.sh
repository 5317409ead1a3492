#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of the whole process tree of lumivane-cli generate for animations off the usual path, side by side in
# one run with ImageMagick coalescing the same file alone, as Lumivane had it do for these files before (under the
# stock policy raised to the memory available, as Lumivane raised it):
#  - GIFs laid out so that ffmpeg would fill their canvas differently, which Lumivane now composes itself: an opaque
#    first frame cleared to the background under 1280x720 frames, and six 48x40 frames strewn over a 4000x8000
#    canvas;
#  - a GIF with a frame beyond its screen, which ImageMagick still decodes, now within the memory reserved for it.
# Prints both peaks and their ratio (lower is less memory), and ImageMagick's temporary bytes are not counted.
#   bench/fallback-memory-bench.sh [BUILD_DIR] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=${2:-120}
for tool in ffmpeg convert; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ffmpeg imagemagick)" >&2; exit 1; }
done
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target lumivane-cli >/dev/null
cli=$build/src/cli/lumivane-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source bench/tree-peak.sh

policy=$(convert -list policy | awk '/^Path:/ && $2 ~ /policy.xml$/ { print $2; exit }')
mkdir "$work/policy"
available=$(awk '/^MemAvailable:/ { printf "%dMiB", $2 / 1024 }' /proc/meminfo)
sed -E -e "s/(name=\"(memory|map)\" value=)\"[^\"]*\"/\1\"$available\"/" \
    -e 's/(name="disk" value=)"[^"]*"/\1"16GiB"/' -e 's/(name="area" value=)"[^"]*"/\1"16GP"/' \
    -e 's/(name="(width|height)" value=)"[^"]*"/\1"64KP"/' "$policy" >"$work/policy/policy.xml"
# ImageMagick under that policy: making the files and coalescing them alone.
raised() { MAGICK_CONFIGURE_PATH=$work/policy convert "$@"; }

ffmpeg -v error -f lavfi -i testsrc2=size=1280x720:rate=25 -frames:v "$frames" "$work/moving.gif"
raised -size 1280x720 xc:red -set dispose background \( "$work/moving.gif" -coalesce \) -loop 0 "$work/cleared.gif"
strewn=()
for i in 0 1 2 3 4 5; do strewn+=(-page "4000x8000+$((i * 613))+$((i * 1277))" xc:"rgb($((i * 40)),0,0)"); done
raised -delay 10 -size 48x40 "${strewn[@]}" -loop 0 "$work/strewn.gif"
raised -delay 10 -size 400x300 -page 2000x2000+0+0 xc:red -page +800+900 xc:lime -page +1990+100 xc:blue -loop 0 \
    "$work/beyond.gif"

lumivane() {
    rm -rf "$work/out" && mkdir "$work/out"
    "$cli" generate --name bench --output "$work/out" --animation "$1" --no-preview
}
imagemagick() {
    raised "GIF:$1" -coalesce -background none -alpha on -depth 8 -type TrueColorMatte PAM:- >/dev/null
}

echo "peak memory of the whole process tree, MiB (ratio: lumivane-cli / ImageMagick alone)"
for name in cleared strewn beyond; do
    ours=$(tree_peak lumivane "$work/$name.gif")
    theirs=$(tree_peak imagemagick "$work/$name.gif")
    printf '  %-8s lumivane-cli %6d  ImageMagick alone %6d  ratio %s\n' "$name" "$ours" "$theirs" \
        "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')"
done
