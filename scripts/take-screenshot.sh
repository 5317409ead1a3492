#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshot-main.png: the main window on a private Xvfb display, filled in as if in use.
# Needs a built build/src/app/lumivane (scripts/run.sh builds it) and xvfb, xdotool, x11-apps, imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/src/app/lumivane}
out=docs/screenshot-main.png

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A settings store of its own, holding the remembered output folder the window pre-fills.
mkdir -p "$work/config/Unknown Organization"
printf '[paths]\ndefaultOutDir=/home/ana/Plymouth Themes\n' >"$work/config/Unknown Organization/lumivane.conf"

Xvfb -displayfd 3 -screen 0 1000x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

HOME="$work" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$app" >/dev/null 2>&1 &
app_pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --name "Lumivane - Boot Splash Creator" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "The window did not appear." >&2; exit 1; }
sleep 1

type_into() {
    xdotool mousemove --sync "$1" "$2" click 1
    sleep 0.2
    xdotool type --delay 5 "$3"
}
type_into 450 47 "Aurora Night"
type_into 400 91 "/home/ana/Pictures/aurora-borealis.jpg"
type_into 400 123 "/home/ana/Pictures/spinner-glow.gif"
xdotool mousemove --sync 900 750
sleep 0.5

mkdir -p docs
eval "$(xdotool getwindowgeometry --shell "$window")"
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$out"
echo "Wrote $out"
