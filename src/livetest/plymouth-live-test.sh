#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shows a theme folder in the real plymouthd, in a window of Plymouth's x11 renderer on the user's X display,
# without installing it and without changing anything outside a private mount namespace.
#
#   plymouth-live-test.sh start PRIVILEGE SCRATCH THEME_FOLDER SLUG DISPLAY XAUTHORITY SECONDS PROMPT_AFTER
#   plymouth-live-test.sh privileged pkexec SCRATCH THEME_FOLDER SLUG DISPLAY XAUTHORITY SECONDS PROMPT_AFTER
#
# PRIVILEGE is "auto" or "user-namespace". plymouthd insists on being root: in a user namespace it is root there
# without being root anywhere else. Where the kernel refuses those, Lumivane runs "privileged" through pkexec, as
# the installed helper lumivane-plymouth-live-test or, from the build folder, as "bash -c TEXT" with this script's
# text from its memory; this script starts itself again from that text (or its own root-owned file), never from a
# file that its user could change.
# SCRATCH is an empty folder of the caller's; inside the namespace a tmpfs covers it and holds everything made
# here, so it is empty again afterwards. THEME_FOLDER holds SLUG.plymouth. DISPLAY and XAUTHORITY (may be empty)
# are the user's X server, passed as arguments because pkexec clears the environment. The splash shows for
# SECONDS, or until Escape is pressed in its window, or until standard input says "stop" or ends, so closing the
# pipe is how the caller stops a test it can no longer signal (pkexec made it root's). A theme that draws a
# password prompt gets asked for one PROMPT_AFTER seconds into the splash.
#
# Inside the namespace a copy of the theme folder, read with the rights of the user who asked and checked once
# copied, goes read-only under its slug into a private themes folder, which covers /usr/share/plymouth/themes
# together with links to the system's own themes; private folders cover
# /etc/plymouth (a plymouthd.conf with Theme=SLUG), /var/lib/plymouth and /run. Every argument arrives as a
# separate word and is checked before use; none is ever part of shell text.
#
# Standard output carries log lines; lines starting with "@@ " tell the caller where the test stands:
# "@@ splash", "@@ prompt", "@@ end escape|time|stop". Errors go to standard error; the exit code is 0 when
# plymouthd showed the splash and quit cleanly.
# shellcheck disable=SC2015 # every "A && B || fail" here means: fail unless both succeeded
set -u
# The caller's PATH finds pkexec, as for the installer; plymouthd lives in sbin, which a user's PATH often lacks.
# The stages that run as root use the system's folders only.
PATH=$PATH:/usr/sbin:/sbin
readonly system_path=/usr/sbin:/usr/bin:/sbin:/bin

# This script's own text, and how to start it again with it.
if [ -n "${BASH_EXECUTION_STRING:-}" ]; then
    runner_text=$BASH_EXECUTION_STRING
else
    runner_text=$(cat -- "$0") || { echo "Cannot read $0" >&2; exit 1; }
fi
readonly runner_text
readonly self=(bash -c "$runner_text" plymouth-live-test)
readonly escape_trace="escape key pressed"
readonly password_trace="got password request"
readonly no_window_trace="no pixel displays"
readonly window_trace="adding [0-9]+x[0-9]+ pixel display"
readonly prompt_text="Type anything and press Enter: this is only a test"

fail() {
    echo "$*" >&2
    exit 1
}

# Polls a command every 0.1 s until it succeeds or the seconds run out.
wait_for() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

now_ms() {
    local micro=${EPOCHREALTIME/[.,]/}
    echo $((10#$micro / 1000))
}

validate() {
    [ $# -eq 8 ] || fail "Wrong number of arguments."
    privilege=$1 scratch=$2 theme_folder=$3 slug=$4 display=$5 xauthority=$6 seconds=$7 prompt_after=$8
    case $privilege in auto | user-namespace | pkexec) ;; *) fail "Unknown privilege: $privilege" ;; esac
    [[ $slug =~ ^[a-z0-9-]+$ ]] || fail "Not a theme slug: $slug"
    [[ $scratch == /* ]] && [ -d "$scratch" ] && [ ! -L "$scratch" ] ||
        fail "The scratch folder must be an absolute path to a folder: $scratch"
    [[ $theme_folder == /* ]] && [ -d "$theme_folder" ] || fail "The theme folder must be an absolute path: $theme_folder"
    [ -f "$theme_folder/$slug.plymouth" ] || fail "No $slug.plymouth in $theme_folder"
    check_descriptor
    [[ $display =~ ^[A-Za-z0-9.-]*:[0-9]+(\.[0-9]+)?$ ]] || fail "Not an X display: $display"
    [ -z "$xauthority" ] || { [[ $xauthority == /* ]] && [ -f "$xauthority" ]; } ||
        fail "Not an X authority file: $xauthority"
    [[ $seconds =~ ^[0-9]{1,3}$ ]] && ((10#$seconds >= 1)) || fail "Not a duration in seconds: $seconds"
    [[ $prompt_after =~ ^[0-9]{1,3}$ ]] || fail "Not a prompt delay in seconds: $prompt_after"
    seconds=$((10#$seconds)) prompt_after=$((10#$prompt_after))
}

# The values of KEY in the descriptor, one a line, split as Plymouth's key-file reader splits them, in every section.
descriptor_values() {
    awk -v wanted="$1" '
        /^[[:space:]]*(#|\[|$)/ { next }
        {
            at = index($0, "=")
            if (at == 0) next
            key = substr($0, 1, at - 1)
            gsub(/^[[:space:]]+|[[:space:]]+$/, "", key)
            value = substr($0, at + 1)
            sub(/^[[:space:]]+/, "", value)
            if (key == wanted) print value
        }' "$theme_folder/$slug.plymouth"
}

# plymouthd loads the plugin that the descriptor names, as root where pkexec made this root, and reads the
# pictures and script it names: only a plugin of Plymouth's own folder by its plain name, and only files of the
# theme's own folder, which the test puts at the installed place.
check_descriptor() {
    local own=/usr/share/plymouth/themes/$slug module plugins key values value
    [ ! -L "$theme_folder/$slug.plymouth" ] || fail "$slug.plymouth is a symbolic link"
    module=$(descriptor_values ModuleName)
    [[ $module =~ ^[A-Za-z0-9_-]+$ ]] || fail "The descriptor does not name one plugin by its plain name: ${module:-none}"
    plugins=$(plymouth --get-splash-plugin-path 2>/dev/null) || fail "plymouth is not installed."
    [ -f "${plugins%/}/$module.so" ] || fail "The descriptor names the plugin $module, which is not in ${plugins%/}"
    for key in ImageDir ScriptFile; do
        values=$(descriptor_values "$key")
        [ -n "$values" ] || continue
        [ "$(printf '%s\n' "$values" | wc -l)" -eq 1 ] || fail "The descriptor has more than one $key"
        value=$values
        case "$value/" in */../* | */./* | *//*) fail "The descriptor's $key climbs: $value" ;; esac
        [ "$value" = "$own" ] || [[ $value == "$own"/* ]] || fail "The descriptor's $key $value is outside $own"
    done
}

# Runs a command with the rights of the user who asked through pkexec as its effective ones and no capabilities;
# its real user stays root, so that user can neither signal nor trace it. As it is where nobody asked through pkexec.
as_caller() {
    if [ -z "${PKEXEC_UID:-}" ]; then
        "$@"
        return
    fi
    local gid groups
    gid=$(id -g -- "$PKEXEC_UID") || fail "No such user: $PKEXEC_UID"
    groups=$(id -G -- "$PKEXEC_UID" | tr ' ' ,)
    setpriv --euid="$PKEXEC_UID" --egid="$gid" --groups "$groups" --inh-caps=-all --bounding-set=-all \
        --no-new-privs -- "$@"
}

# plymouthd reads the theme as root where pkexec made this root: a link in it could show root's files.
check_tree() {
    local entry
    entry=$(find "$theme_folder/" -mindepth 1 ! -type f ! -type d -printf '%P\n' -quit) ||
        fail "The theme folder cannot be read: $theme_folder"
    [ -z "$entry" ] || fail "The theme folder holds $entry, which is neither a regular file nor a folder."
}

# The pid namespace ties every process of the test to this script's inner copy: when it ends, for whatever
# reason, the kernel ends plymouthd and its clients too.
namespace_options=(--mount --net --pid --fork --kill-child --mount-proc --propagation private)

cmd_start() {
    validate "$@"
    [ -n "$(ls -A "$scratch")" ] && fail "The scratch folder is not empty: $scratch"
    local tool
    for tool in plymouthd plymouth unshare script timeout; do
        command -v "$tool" >/dev/null || fail "$tool is not installed."
    done
    if [ "$privilege" = auto ]; then
        if [ "$(id -u)" -eq 0 ]; then
            privilege=root
        elif unshare --user --map-root-user --mount --net true 2>/dev/null; then
            privilege=user-namespace
        else
            fail "This kernel refuses user namespaces; the test needs administrator rights (pkexec)."
        fi
    fi
    case $privilege in
        root)
            echo "Running plymouthd in namespaces of its own."
            exec unshare "${namespace_options[@]}" -- "${self[@]}" inside "$@"
            ;;
        user-namespace)
            echo "Running plymouthd in a user namespace of its own."
            exec unshare --user --map-root-user "${namespace_options[@]}" -- "${self[@]}" inside "$@"
            ;;
        pkexec) fail "Lumivane runs the privileged test through pkexec itself." ;;
    esac
}

# As root through pkexec: the arguments came from an unprivileged caller, so they are checked again here.
cmd_privileged() {
    PATH=$system_path
    validate "$@"
    [ "$(id -u)" -eq 0 ] || fail "pkexec did not make this root."
    if [ -n "${PKEXEC_UID:-}" ] && [ "$(stat -c %u "$scratch")" != "$PKEXEC_UID" ]; then
        fail "The scratch folder does not belong to the user who asked: $scratch"
    fi
    check_tree
    exec unshare "${namespace_options[@]}" -- "${self[@]}" inside "$@"
}

# Covers a system folder with a read-only view of itself in this namespace. The real folder is never written here;
# this only makes sure of it, so a system that refuses (a mount with flags a user namespace may not drop) goes on.
make_read_only() {
    mount --bind "$1" "$1" 2>/dev/null && mount -o remount,bind,ro "$1" 2>/dev/null ||
        echo "Note: $1 could not be made read-only inside the test's namespace."
}

cmd_inside() {
    PATH=$system_path
    validate "$@"
    mount -t tmpfs -o mode=0700 lumivane-live-test "$scratch" || fail "Cannot mount a private folder on $scratch"
    local folder
    for folder in /etc /usr /var; do
        make_read_only "$folder"
    done
    for folder in /usr/share/plymouth/themes /etc/plymouth /var/lib/plymouth; do
        [ -d "$folder" ] || fail "$folder does not exist; is Plymouth installed?"
    done

    # The X authority file usually lies under /run, which is about to be covered. It is the user's to hand on.
    local x_cookie=""
    if [ -n "$xauthority" ]; then
        as_caller cat -- "$xauthority" >"$scratch/Xauthority" && x_cookie=$scratch/Xauthority
    fi

    mkdir "$scratch/themes" "$scratch/system-themes" "$scratch/etc-plymouth" "$scratch/var-lib-plymouth" &&
        mount --bind /usr/share/plymouth/themes "$scratch/system-themes" ||
        fail "Cannot prepare the private themes folder."
    # The user may change the theme folder while the test runs, a descriptor that passed the checks above too: what
    # plymouthd loads is a copy, read with the user's rights into the private folder that only this namespace
    # sees, and checked once more there.
    local copy=$scratch/themes/$slug
    mkdir -m 0700 "$copy" && { [ -z "${PKEXEC_UID:-}" ] || chown -- "$PKEXEC_UID" "$copy"; } &&
        (cd -- "$copy" && as_caller cp -R --no-dereference --preserve=timestamps -- "$theme_folder/." .) ||
        fail "Cannot copy the theme folder $theme_folder"
    chown -R 0:0 -- "$copy" && find "$copy" -type d -exec chmod 0755 -- {} + &&
        find "$copy" -type f -exec chmod 0644 -- {} + || fail "Cannot copy the theme folder $theme_folder"
    theme_folder=$copy
    check_tree
    [ -f "$theme_folder/$slug.plymouth" ] || fail "No $slug.plymouth in the copy of the theme folder"
    check_descriptor
    # The system's themes stay in reach, as at boot, for plymouthd's fall-backs.
    local entry
    for entry in "$scratch/system-themes"/*; do
        [ -e "$entry" ] && [ "${entry##*/}" != "$slug" ] && ln -s "$entry" "$scratch/themes/${entry##*/}"
    done
    mount --bind "$copy" "$copy" && mount -o remount,bind,ro "$copy" || fail "Cannot make the copy of the theme read-only."
    printf '[Daemon]\nTheme=%s\n' "$slug" >"$scratch/etc-plymouth/plymouthd.conf" || fail "Cannot write plymouthd.conf"

    mount --rbind "$scratch/themes" /usr/share/plymouth/themes &&
        mount --bind "$scratch/etc-plymouth" /etc/plymouth &&
        mount --bind "$scratch/var-lib-plymouth" /var/lib/plymouth &&
        mount -t tmpfs -o mode=0755 lumivane-live-run /run &&
        mkdir /run/plymouth ||
        fail "Cannot cover the Plymouth folders with private ones."
    # When it cannot open its window, plymouthd falls back to the machine's real screens (DRM, then the frame
    # buffer). Those stay out of its sight, so that a failing test can only fail, never take over the display.
    if [ -d /dev/dri ]; then
        mount -t tmpfs -o mode=0755 lumivane-no-dri /dev/dri || fail "Cannot hide /dev/dri from plymouthd."
    fi
    local device
    for device in /dev/fb[0-9]*; do
        [ -e "$device" ] || continue
        mount --bind /dev/null "$device" || fail "Cannot hide $device from plymouthd."
    done

    # A crash must not leave a core file behind.
    ulimit -c 0
    local tty_log=$scratch/tty.log
    # plymouthd wants a terminal: script gives it a pseudo-terminal and copies what it prints, its trace
    # included, into tty_log as it comes. The command is fixed text; the values, this script's text too, travel in
    # the environment.
    # shellcheck disable=SC2016 # expanded by the shell that script starts, not here
    LIVE_TEST_TEXT=$runner_text LIVE_TEST_DISPLAY=$display LIVE_TEST_XAUTHORITY=$x_cookie SHELL=/bin/bash \
        script -qfec 'exec bash -c "$LIVE_TEST_TEXT" plymouth-live-test daemon' /dev/null </dev/null >"$tty_log" 2>&1 &
    local daemon=$!

    daemon_alive() { kill -0 "$daemon" 2>/dev/null; }
    client() { timeout -k 2 10 plymouth "$@"; }
    answers() { ! daemon_alive || client --ping 2>/dev/null; }
    traced() { grep -qF -- "$1" "$tty_log" 2>/dev/null; }
    stop_daemon() {
        client quit >/dev/null 2>&1
        wait_for 10 eval '! daemon_alive' || kill -KILL "$daemon" 2>/dev/null
        wait "$daemon" 2>/dev/null
    }

    if ! wait_for 15 answers || ! daemon_alive; then
        tail -n 5 "$tty_log" >&2
        fail "plymouthd did not start."
    fi
    if ! client show-splash; then
        stop_daemon
        fail "plymouthd did not show the splash."
    fi
    # Without a window plymouthd shows its text splash on the pseudo-terminal, where nobody sees it. Its trace says
    # which it is, a pixel display added for each window or none at all, and on a busy machine it says so a moment
    # after show-splash has returned.
    window_known() { traced "$no_window_trace" || grep -qE "$window_trace" "$tty_log" 2>/dev/null; }
    wait_for 10 window_known
    if traced "$no_window_trace"; then
        stop_daemon
        fail "plymouthd could not open its window on the X display $display."
    fi
    echo "plymouthd shows the theme \"$slug\"."
    echo "@@ splash"

    local with_prompt=0
    grep -qE '^[[:space:]]*Plymouth\.SetDisplayPasswordFunction\(' "$theme_folder/$slug.script" 2>/dev/null && with_prompt=1
    echo "Showing the splash for $seconds s; press Escape in its window to end sooner."

    local started end=stop last_ping prompt_pid="" line
    started=$(now_ms)
    last_ping=$started
    while :; do
        local elapsed=$(($(now_ms) - started))
        if traced "$escape_trace"; then
            end="escape"
            break
        fi
        if ((elapsed >= seconds * 1000)); then
            end="time"
            break
        fi
        if ((with_prompt == 1 && elapsed >= prompt_after * 1000)); then
            with_prompt=2
            echo "Showing the password prompt once; nothing typed is kept."
            # The answer is thrown away: the user may well have typed a real password.
            timeout -k 2 $((seconds + 5)) plymouth ask-for-password "--prompt=$prompt_text" >/dev/null 2>&1 &
            prompt_pid=$!
            wait_for 10 traced "$password_trace" && echo "@@ prompt"
        fi
        if [ -n "$prompt_pid" ] && ! kill -0 "$prompt_pid" 2>/dev/null; then
            wait "$prompt_pid" && echo "The password prompt was answered."
            prompt_pid=""
        fi
        # After a crash with its trace on, plymouthd lingers for half a minute before it dies; a daemon that no
        # longer answers is treated as gone.
        if ! daemon_alive || { (($(now_ms) - last_ping >= 1000)) && ! client --ping 2>/dev/null; }; then
            kill -KILL "$daemon" 2>/dev/null
            wait "$daemon" 2>/dev/null
            tail -n 5 "$tty_log" >&2
            fail "plymouthd ended while it showed the splash."
        fi
        (($(now_ms) - last_ping >= 1000)) && last_ping=$(now_ms)
        # Standard input is the caller's: "stop" or its end stops the test.
        if read -r -t 0.1 line; then
            [ "$line" = stop ] && break
        elif (($? <= 128)); then
            break
        fi
    done

    case $end in
        escape) echo "Escape pressed." ;;
        time) echo "$seconds s are over." ;;
        stop) echo "Stopped." ;;
    esac
    echo "@@ end $end"
    stop_daemon
    [ -n "$prompt_pid" ] && kill "$prompt_pid" 2>/dev/null
    echo "plymouthd has quit."
}

cmd_daemon() {
    local cookie=()
    [ -n "${LIVE_TEST_XAUTHORITY:-}" ] && cookie=("XAUTHORITY=$LIVE_TEST_XAUTHORITY")
    # Without "splash" plymouthd shows its text splash; without ignoring serial consoles a machine with one gets
    # the details splash; udev would offer it the machine's real screens.
    exec env -i PATH="$PATH" DISPLAY="$LIVE_TEST_DISPLAY" "${cookie[@]}" NO_AT_BRIDGE=1 \
        plymouthd --no-daemon "--tty=$(tty)" --no-boot-log --ignore-serial-consoles \
        "--kernel-command-line=splash plymouth.ignore-serial-consoles plymouth.ignore-udev" \
        --debug --debug-file=/run/plymouth/debug.log
}

command=${1:-}
[ $# -gt 0 ] && shift
case $command in
    start) cmd_start "$@" ;;
    privileged) cmd_privileged "$@" ;;
    inside) cmd_inside "$@" ;;
    daemon) cmd_daemon ;;
    *) fail "Unknown command: ${command:-none}" ;;
esac
