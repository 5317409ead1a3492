#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a 300-frame 800x600 theme (ffmpeg's test pattern on an 800x600 gradient) in the preview window on a private
# X server, and prints the frames per second shown against the changes the script makes, the decoding times, the
# longest GUI-thread gap and the memory used. Run it under `taskset -c 0,1` to measure two cores.
#   bench/animation-bench.sh [BUILD_DIR] [FPS_LIST] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rates=${2:-60,25,16}
seconds=${3:-5}
for tool in ffmpeg Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ffmpeg xvfb xdotool)" >&2; exit 1; }; done

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target bench-animation >/dev/null

work=$(mktemp -d)
display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

theme=$work/bench
mkdir -p "$theme/frames"
ffmpeg -v error -f lavfi -i testsrc2=size=800x600:rate=25 -frames:v 300 -start_number 0 "$theme/frames/frame_%04d.png"
ffmpeg -v error -f lavfi -i "gradients=size=800x600:c0=navy:c1=black" -frames:v 1 "$theme/background.png"

QT_QPA_PLATFORM=xcb "$build/bench/bench-animation" "$theme" --fps "$rates" --seconds "$seconds"
