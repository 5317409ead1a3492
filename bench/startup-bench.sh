#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from launch until the main window is first painted and flushed to the screen (not merely mapped: a window is
# mapped before it is drawn), for Lumivane and for a main window with a menu bar and a label, side by side on one
# private X server. Qt's own painting log (qt.widgets.painting) says when the first top-level paint is flushed.
# Prints the median of each, their ratio and the core count.
#   bench/startup-bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }; done

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target lumivane bench-minimal-window >/dev/null

# Xvfb picks a free display itself and writes its number once it listens. Without -noreset it resets after every
# client that leaves, and a program started during the reset cannot connect: most runs on two cores time out.
work=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Milliseconds from launch until the program's first top-level paint is flushed.
time_to_first_paint() {
    local program=$1 start now='' pid line
    rm -f "$work/paint"
    mkfifo "$work/paint"
    start=$(date +%s%N)
    QT_LOGGING_RULES="qt.widgets.painting=true" timeout 20 "$program" >/dev/null 2>"$work/paint" &
    pid=$!
    while IFS= read -r line; do
        case $line in *"Painting and flushing dirty top level"*) now=$(date +%s%N); break ;; esac
    done <"$work/paint"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$now" ] || { echo "no paint from $program" >&2; return 1; }
    echo $(((now - start) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }
fastest() { sort -n | head -1; }

app_times=() minimal_times=()
for _ in $(seq "$runs"); do
    # Alternate the two so that a busy moment of the machine hits both alike.
    app_times+=("$(time_to_first_paint "$build/src/app/lumivane")")
    minimal_times+=("$(time_to_first_paint "$build/bench/bench-minimal-window")")
done
app=$(printf '%s\n' "${app_times[@]}" | median)
minimal=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "cores: $(nproc)"
echo "runs: $runs"
app_fastest=$(printf '%s\n' "${app_times[@]}" | fastest)
minimal_fastest=$(printf '%s\n' "${minimal_times[@]}" | fastest)
echo "lumivane start-up: median ${app} ms, fastest ${app_fastest} ms"
echo "main window with a menu bar and a label: median ${minimal} ms, fastest ${minimal_fastest} ms"
awk -v a="$app" -v m="$minimal" 'BEGIN { printf "ratio of medians: %.2f (target: at most 1.5)\n", a / m }'
awk -v a="$app_fastest" -v m="$minimal_fastest" 'BEGIN { printf "ratio of fastest runs: %.2f\n", a / m }'
