#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time to generate a theme from a 120-frame 480x480 animation on a 1920x1080 background, resized to 240 px wide,
# through lumivane-cli, side by side with the least work ImageMagick itself needs for the same frames: one process
# that coalesces and resizes them. Prints the median of each, their ratio and the core count, then the time and peak
# memory of a 400-frame 800x600 animation. Run it under `taskset -c 0,1` to measure two cores.
#   bench/generation-bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
for tool in ffmpeg convert; do command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ffmpeg imagemagick)" >&2; exit 1; }; done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target lumivane-cli >/dev/null
cli=$build/src/cli/lumivane-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 120 "$work/anim.gif"
ffmpeg -v error -f lavfi -i testsrc=size=800x600:rate=25 -frames:v 400 "$work/long.gif"
convert -size 1920x1080 gradient:navy-black "$work/background.png"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }

generate_ms() {
    rm -rf "$work/out" && mkdir "$work/out"
    local start
    start=$(now_ms)
    "$cli" generate --name bench --output "$work/out" --background "$work/background.png" \
        --animation "$work/anim.gif" --width 240 --no-preview >/dev/null 2>"$work/cli.log" \
        || { cat "$work/cli.log" >&2; exit 1; }
    echo $(( $(now_ms) - start ))
}

imagemagick_ms() {
    rm -rf "$work/bare" && mkdir "$work/bare"
    local start
    start=$(now_ms)
    convert "$work/anim.gif" -coalesce -resize 240x "PNG32:$work/bare/frame_%04d.png"
    echo $(( $(now_ms) - start ))
}

cli_times=() bare_times=()
for _ in $(seq "$runs"); do
    # Alternate the two so that a busy moment of the machine hits both alike.
    cli_times+=("$(generate_ms)")
    bare_times+=("$(imagemagick_ms)")
done
frames=$(find "$work/out/bench/frames" -name 'frame_*.png' | wc -l)
[ "$frames" -eq 120 ] || { echo "lumivane-cli wrote $frames frames instead of 120" >&2; exit 1; }
cli_ms=$(printf '%s\n' "${cli_times[@]}" | median)
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)

echo "cores: $(nproc)"
echo "runs: $runs"
echo "lumivane-cli generate, 120 frames 480x480 -> 240 px (median): ${cli_ms} ms"
echo "convert -coalesce -resize 240x, same frames (median): ${bare_ms} ms"
awk -v c="$cli_ms" -v b="$bare_ms" -v n="$(nproc)" \
    'BEGIN { printf "ratio: %.2f (target: at most %s)\n", c / b, (n >= 8) ? "1.3 on 8 or more cores" : "1.9 on 2 cores" }'

# The long case coalesces about 3 GB of pixels at once. GNU time reports the largest resident set among the process
# and the children it waited for, which is ImageMagick's.
rm -rf "$work/out" && mkdir "$work/out"
/usr/bin/time -v -o "$work/long.time" "$cli" generate --name long --output "$work/out" \
    --animation "$work/long.gif" --no-preview >/dev/null 2>"$work/cli.log" || { cat "$work/cli.log" >&2; exit 1; }
frames=$(find "$work/out/long/frames" -name 'frame_*.png' | wc -l)
[ "$frames" -eq 400 ] || { echo "lumivane-cli wrote $frames frames instead of 400" >&2; exit 1; }
elapsed=$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/long.time")
peak_kb=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$work/long.time")
echo "lumivane-cli generate, 400 frames 800x600: ${elapsed} (h:mm:ss or m:ss), peak memory $(( peak_kb / 1024 )) MiB"
