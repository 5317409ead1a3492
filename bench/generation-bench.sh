#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time, peak memory and theme bytes of lumivane-cli generate, side by side in one run with
#  - the ImageMagick anchor: the same frames made by ImageMagick alone (one process coalescing and resizing with the
#    Mitchell filter Lumivane uses, one converting the background, both at once), written as Lumivane wrote them
#    before (RGBA PNG frames, RGB background);
#  - the floor: ffmpeg decoding the animation once, scaling and encoding the PNG frames, and the background.
# The outputs are compared before anything is timed: every resized frame within one pixel (AE at most 1 with a
# fuzz of 1 %) of the anchor's, every unresized frame exactly the anchor's or the floor's.
# Cases: 120 frames 480x480 resized to 240 px on a 1920x1080 background; the same unresized (bytes only); 400
# frames 800x600 unresized. Run it under `taskset -c 0,1` to measure two cores.
#   bench/generation-bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
for tool in ffmpeg convert compare; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ffmpeg imagemagick)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target lumivane-cli >/dev/null
cli=$build/src/cli/lumivane-cli
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 120 "$work/anim.gif"
ffmpeg -v error -f lavfi -i testsrc=size=800x600:rate=25 -frames:v 400 "$work/long.gif"
convert -size 1920x1080 gradient:navy-black "$work/background.png"

# Runs a command under GNU time; prints "<wall ms> <peak KiB>". Its output goes to $work/run.log.
timed() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
    awk '{ printf "%d %d\n", $1 * 1000 + 0.5, $2 }' "$work/time"
}

# The three ways to the same theme, each into a fresh folder; WIDTH empty keeps the frames' size.
lumivane() { # ANIMATION WIDTH BACKGROUND
    rm -rf "$work/out" && mkdir "$work/out"
    local args=(generate --name bench --output "$work/out" --animation "$1" --no-preview)
    [ -n "$2" ] && args+=(--width "$2")
    [ -n "$3" ] && args+=(--background "$3")
    "$cli" "${args[@]}" >/dev/null 2>"$work/cli.log" || { cat "$work/cli.log" >&2; return 1; }
}
anchor() { # ANIMATION WIDTH BACKGROUND
    rm -rf "$work/anchor" && mkdir "$work/anchor"
    local resize=()
    [ -n "$2" ] && resize=(-filter Mitchell -resize "$2x")
    [ -n "$3" ] && convert "$3" -alpha off -strip -depth 8 -type TrueColor -define png:color-type=2 \
        "PNG24:$work/anchor/background.png" &
    convert "$1" -coalesce "${resize[@]}" -background none -alpha on -strip -depth 8 -type TrueColorMatte \
        -define png:color-type=6 "PNG32:$work/anchor/frame_%04d.png"
    wait
}
floor() { # ANIMATION WIDTH BACKGROUND
    rm -rf "$work/floor" && mkdir "$work/floor"
    local scale=()
    [ -n "$2" ] && scale=(-vf "scale=$2:-1:flags=bicubic")
    [ -n "$3" ] && ffmpeg -v error -nostdin -i "$3" "$work/floor/background.png" &
    ffmpeg -v error -nostdin -i "$1" -vsync passthrough "${scale[@]}" -pix_fmt rgba -start_number 0 \
        "$work/floor/frame_%04d.png"
    wait
}
export -f lumivane anchor floor
export work cli

# The file each frame of the generated theme shows, one a line in playing order, read from its script: a repeated
# frame names the earlier frame's file.
shown_frames() {
    awk -F'"' '/^frames\[[0-9]+\]=Image\(/ { split($0, a, /[][]/); file[a[2]] = $2; print $2; next }
               /^frames\[[0-9]+\]=frames\[[0-9]+\];/ { split($0, a, /[][]/); file[a[2]] = file[a[4]]; print file[a[4]] }' \
        "$work/out/bench/bench.script"
}

# Compares the theme's frames with another folder's, frame for frame; FUZZ 0 asks for equal pixels.
check_frames() { # FOLDER FUZZ LABEL
    local i=0 bad=0 worst=0 shown
    local expected
    expected=$(find "$1" -name 'frame_*.png' | wc -l)
    mapfile -t shown < <(shown_frames)
    [ "${#shown[@]}" -eq "$expected" ] || { echo "$3: ${#shown[@]} frames against $expected" >&2; exit 1; }
    for name in "${shown[@]}"; do
        printf '%s %s\n' "$work/out/bench/$name" "$1/$(printf 'frame_%04d.png' "$i")"
        i=$((i + 1))
    done | xargs -P "$cores" -n 2 sh -c 'compare -metric AE -fuzz '"$2"'% "$0" "$1" null: 2>&1; echo' >"$work/ae"
    worst=$(awk '{ v = $1 + 0; if (v > m) m = v } END { print m + 0 }' "$work/ae")
    bad=$(awk '$1 + 0 > 1' "$work/ae" | wc -l)
    [ "$bad" -eq 0 ] || { echo "$3: $bad frames differ (largest AE $worst)" >&2; exit 1; }
    echo "  outputs checked: ${#shown[@]} frames match the $3 (largest AE $worst at fuzz $2 %)"
}

bytes() { du -sb --apparent-size "$@" | awk '{ s += $1 } END { print s }'; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "cores: $cores"
echo "runs: $runs"

# Alternates the three so that a busy moment of the machine hits them alike; prints the medians and Lumivane's peak.
measure() { # ANIMATION WIDTH BACKGROUND
    local ours=() anchors=() floors=() peak=0 result
    for _ in $(seq "$runs"); do
        result=$(timed bash -c 'lumivane "$@"' _ "$@")
        ours+=("${result% *}")
        [ "${result#* }" -gt "$peak" ] && peak=${result#* }
        anchors+=("$(timed bash -c 'anchor "$@"' _ "$@" | cut -d' ' -f1)")
        floors+=("$(timed bash -c 'floor "$@"' _ "$@" | cut -d' ' -f1)")
    done
    echo "$(printf '%s\n' "${ours[@]}" | median) $(printf '%s\n' "${anchors[@]}" | median)" \
        "$(printf '%s\n' "${floors[@]}" | median) $((peak / 1024))"
}

if [ "$cores" -ge 8 ]; then floor_target="2.0 on 8 or more cores"; else floor_target="3.0 on fewer than 8 cores"; fi

echo "120 frames 480x480 -> 240 px, 1920x1080 background:"
lumivane "$work/anim.gif" 240 "$work/background.png"
anchor "$work/anim.gif" 240 "$work/background.png"
check_frames "$work/anchor" 1 "ImageMagick anchor"
theme_bytes=$(bytes "$work/out/bench/frames" "$work/out/bench/background.png")
anchor_bytes=$(bytes "$work/anchor")
read -r ours anchor_ms floor_ms peak < <(measure "$work/anim.gif" 240 "$work/background.png")
echo "  lumivane-cli generate (median): $ours ms, peak memory $peak MiB"
echo "  ImageMagick anchor, same filter and background (median): $anchor_ms ms;" \
    "ratio $(ratio "$ours" "$anchor_ms") (target: at most 1.00)"
echo "  ffmpeg floor, decode + scale + PNG encode (median): $floor_ms ms;" \
    "ratio $(ratio "$ours" "$floor_ms") (target: at most $floor_target)"
echo "  frames and background: $theme_bytes bytes, $(ratio $((theme_bytes * 100)) "$anchor_bytes") % of the" \
    "anchor's RGBA frames and RGB background (target: at most 88 %)"

echo "120 frames 480x480 unresized:"
lumivane "$work/anim.gif" "" ""
anchor "$work/anim.gif" "" ""
check_frames "$work/anchor" 0 "ImageMagick anchor"
theme_bytes=$(bytes "$work/out/bench/frames")
anchor_bytes=$(bytes "$work/anchor")
echo "  frames: $theme_bytes bytes, $(ratio $((theme_bytes * 100)) "$anchor_bytes") % of the anchor's RGBA frames" \
    "(target: at most 45 %)"

# Coalescing 400 frames of 800x600 takes ImageMagick about 3 GB and a raised policy, so only the floor is run.
echo "400 frames 800x600 unresized:"
lumivane "$work/long.gif" "" ""
floor "$work/long.gif" "" ""
check_frames "$work/floor" 0 "ffmpeg floor"
theme_bytes=$(bytes "$work/out/bench/frames")
floor_bytes=$(bytes "$work/floor")
ours=() floors=() peak=0
for _ in $(seq "$runs"); do
    result=$(timed bash -c 'lumivane "$@"' _ "$work/long.gif" "" "")
    ours+=("${result% *}")
    [ "${result#* }" -gt "$peak" ] && peak=${result#* }
    floors+=("$(timed bash -c 'floor "$@"' _ "$work/long.gif" "" "" | cut -d' ' -f1)")
done
ours_ms=$(printf '%s\n' "${ours[@]}" | median)
floor_ms=$(printf '%s\n' "${floors[@]}" | median)
echo "  lumivane-cli generate (median): $ours_ms ms, peak memory $((peak / 1024)) MiB (target: at most 500 MB)"
echo "  ffmpeg floor (median): $floor_ms ms; ratio $(ratio "$ours_ms" "$floor_ms") (target: at most 3.0)"
echo "  frames: $theme_bytes bytes, $(ratio $((theme_bytes * 100)) "$floor_bytes") % of ffmpeg's RGBA frames"
