#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes the README's pictures, each on a private Xvfb display:
#   docs/screenshot-main.png       the main window, filled in as if in use
#   docs/screenshot-plymouth.png   a theme made by lumivane-cli as the real plymouthd draws it, asking for a disk
#                                  password (tests/support/plymouth-harness.sh, private namespaces)
#   docs/screenshot-preview.png    the preview window playing that theme (File → Open Theme…)
#   docs/screenshot-installed.png  Theme → Installed Themes… with that theme installed and the default
# The window runs inside bwrap with private copies of /usr/share/plymouth/themes and /etc/plymouth, so the
# machine's boot splash is never touched. Needs a built build/ (scripts/run.sh builds it), root or unprivileged
# user namespaces (bwrap), and xvfb, xdotool, x11-apps, imagemagick, plymouth, plymouth-x11.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app=$build/src/app/lumivane
cli=$build/src/cli/lumivane-cli
harness=tests/support/plymouth-harness.sh

work=$(mktemp -d)
xvfb_pid=
app_pid=
session=$work/plymouth
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    bash "$harness" stop "$session" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p docs

# The theme of the pictures: a night-sky background and a glowing ring that turns, with the password prompt.
pictures=$work/pictures
mkdir -p "$pictures" "$work/themes-out"
convert -size 1024x768 gradient:'#0b1d4a'-'#02040c' \( -size 1024x768 xc:none -fill '#ffffffc0' \
    -draw 'point 120,80 point 300,140 point 520,60 point 700,180 point 880,90 point 950,300 point 60,400' \) \
    -composite "$pictures/night-sky.png"
frames=()
for step in $(seq 0 11); do
    angle=$((step * 30))
    convert -size 96x96 xc:none -stroke '#3a4a8a' -strokewidth 8 -fill none -draw 'circle 48,48 48,12' \
        -stroke '#8ab4f8' -draw "arc 12,12 84,84 $angle,$((angle + 90))" "$work/ring-$step.png"
    frames+=("$work/ring-$step.png")
done
convert -delay 8 -dispose background "${frames[@]}" -loop 0 "$pictures/ring.gif"
theme=$("$cli" generate --name "Aurora Night" --output "$work/themes-out" --background "$pictures/night-sky.png" \
    --animation "$pictures/ring.gif" --width 96 --placement bottom-center --prompts 2>/dev/null)

# 1. Plymouth itself, with the password prompt and three characters typed.
if bash "$harness" check >/dev/null; then
    bash "$harness" start "$session" "$theme" aurora-night --size 1024x768 --debug >/dev/null
    bash "$harness" show-splash "$session"
    bash "$harness" client-start "$session" ask -- ask-for-password --prompt="Please enter the passphrase for disk root"
    bash "$harness" wait-trace "$session" "got password request" --timeout 20
    bash "$harness" type "$session" "abc"
    sleep 1
    bash "$harness" screenshot "$session" docs/screenshot-plymouth.png
    bash "$harness" key "$session" Return
    bash "$harness" client-wait "$session" ask >/dev/null || true
    bash "$harness" stop "$session" >/dev/null
    echo "Wrote docs/screenshot-plymouth.png"
else
    echo "Skipped docs/screenshot-plymouth.png: $(bash "$harness" check || true)" >&2
fi

# The machine's themes plus ours, installed as the install script installs it, and ours the default.
themes=$work/themes
cp -a /usr/share/plymouth/themes "$themes"
cp -a "$theme" "$themes/aurora-night"
mkdir -p "$work/etc-plymouth"
printf '[Daemon]\nTheme=aurora-night\n' >"$work/etc-plymouth/plymouthd.conf"

# A settings store of its own, holding the remembered output folder the window pre-fills.
mkdir -p "$work/config/lumivane"
printf '[paths]\ndefaultOutDir=/home/ana/Plymouth Themes\n[settings]\nlegacyImported=true\n' \
    >"$work/config/lumivane/lumivane.conf"

Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The pictures show where a user keeps them; /home is the sandbox's own, so nothing is made on the machine.
bwrap --dev-bind / / --bind "$themes" /usr/share/plymouth/themes --bind "$work/etc-plymouth" /etc/plymouth \
    --tmpfs /home --bind "$pictures" /home/ana/Pictures \
    --setenv HOME "$work" --setenv XDG_CONFIG_HOME "$work/config" --setenv QT_QPA_PLATFORM xcb \
    "$app" >/dev/null 2>&1 &
app_pid=$!

wait_for_window() {
    local found=
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || { echo "The window \"$1\" did not appear." >&2; exit 1; }
    echo "$found"
}
shoot() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$2"
    echo "Wrote $2"
}
window=$(wait_for_window "Lumivane - Boot Splash Creator")
xdotool windowmove "$window" 20 20
sleep 1

# 2. The main window, filled in with the keyboard as a user would.
xdotool windowfocus --sync "$window"
xdotool key alt+n && xdotool type --delay 5 "Aurora Night"
xdotool key alt+m && xdotool type --delay 5 "/home/ana/Pictures/night-sky.png"
xdotool key alt+a && xdotool type --delay 5 "/home/ana/Pictures/ring.gif"
# Leaving the field counts the typed path like a picked one: probed, and the timing box follows the file.
xdotool key Tab
xdotool mousemove --sync 1300 850
sleep 0.5
shoot "$window" docs/screenshot-main.png

# 3. The preview window, opened with File → Open Theme… and playing.
xdotool key ctrl+o
picker=$(wait_for_window "Open Theme Folder")
sleep 0.5
xdotool type --delay 5 "$theme"
xdotool key Return
preview=$(wait_for_window "Theme Preview")
xdotool windowmove "$preview" 440 120
xdotool windowfocus --sync "$preview"
xdotool key alt+p
sleep 3
shoot "$preview" docs/screenshot-preview.png
xdotool key Escape
sleep 0.5

# 4. Theme → Installed Themes….
xdotool windowfocus --sync "$window"
xdotool key alt+t i
installed=$(wait_for_window "Installed Boot Splashes")
xdotool windowmove "$installed" 200 100
sleep 1
shoot "$installed" docs/screenshot-installed.png
: "$picker"
