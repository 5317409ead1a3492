#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The deflate levels side by side on the pictures a theme is made of: the frames lumivane-cli writes for a GIF, an
# APNG, a WebP and an animation with alpha, and the background it writes for a 4000x3000 photo. Prints, for every
# kind and layout, each level's bytes and single-core time against level 8's, and which level is chosen.
#   bench/png-levels.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in ffmpeg convert; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ffmpeg imagemagick)" >&2; exit 1; }
done

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target lumivane-cli bench-png-levels >/dev/null
cli=$build/src/cli/lumivane-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 120 "$work/anim.gif"
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 60 -f apng -plays 0 "$work/anim.apng"
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 40 -c:v libwebp_anim -loop 0 "$work/anim.webp"
# A disc of fading alpha moving over transparency, its colours changing.
ffmpeg -v error -f lavfi -i "color=c=black@0:s=320x320:r=20,format=rgba,geq=r='128+127*sin(X/20+T)':g='128+127*cos(Y/15)':b=200:a='if(lt(hypot(X-160-80*sin(T*3),Y-160),100),255*(1-hypot(X-160,Y-160)/230),0)'" \
    -frames:v 40 -f apng -plays 0 "$work/alpha.apng"
# A photo stands in as a fractal landscape: smooth areas, fine detail and JPEG's own noise.
convert -size 4000x3000 -seed 5 plasma:fractal -blur 0x1.5 -quality 92 "$work/photo.jpg"

frames=()
for animation in anim.gif anim.apng anim.webp alpha.apng; do
    mkdir "$work/$animation.out"
    "$cli" generate --name t --output "$work/$animation.out" --animation "$work/$animation" --no-preview >/dev/null
    frames+=("$work/$animation.out/t/frames")
done
mkdir "$work/photo.out"
"$cli" generate --name t --output "$work/photo.out" --background "$work/photo.jpg" --no-preview >/dev/null

"$build/bench/bench-png-levels" --frames "${frames[@]}" --stills "$work/photo.out/t/background.png"
