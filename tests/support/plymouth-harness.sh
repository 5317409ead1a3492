#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the real plymouthd with one theme, on its own X server, without touching the machine's Plymouth setup.
#
# A session lives in a folder of its own (SESSION, empty or not yet there, not under /run). Inside a private mount
# and network namespace the harness binds private copies over /usr/share/plymouth/themes (the system's themes plus
# the one under test), /etc/plymouth (plymouthd.conf with Theme=NAME) and /var/lib/plymouth, and a tmpfs over /run,
# so the real ones are never written. plymouthd's socket is abstract, one per network namespace, which is why every
# session needs its own: a second daemon in the same namespace exits 0 without a word.
#
#   plymouth-harness.sh check
#       Exit 0 when a session can run here; otherwise print the reason (a missing package, no way to act as root)
#       and exit 77, so that callers can skip with it.
#   plymouth-harness.sh start SESSION THEME_FOLDER NAME [options]
#       THEME_FOLDER holds NAME.plymouth, whose paths point to /usr/share/plymouth/themes/NAME/. Starts Xvfb on a
#       free display, then `plymouthd --no-daemon --tty=<pty> --no-boot-log --ignore-serial-consoles
#       --kernel-command-line="splash plymouth.ignore-serial-consoles"` and returns once it answers a ping.
#       Options:
#         --size WxH          X screen size (default 1024x768)
#         --display :N        use this running X server instead of starting Xvfb (a desktop, for a live test)
#         --env VAR=VALUE     extra environment for plymouthd (PLYMOUTH_FORCE_SCALE=2,
#                             PLY_CREATE_FAKE_MULTI_HEAD_SETUP=1, …); repeatable
#         --kernel-arg WORD   appended to the fake kernel command line; repeatable
#         --mode MODE         plymouthd --mode=MODE (boot or shutdown; default boot). The update modes are reached
#                             with `client SESSION -- change-mode --updates` (or --system-upgrade, …) once it runs
#         --without-plugin P  hide Plymouth's plugin P.so (e.g. label, which draws all text) inside the sandbox, as
#                             on a machine that lacks its package; repeatable
#         --debug             plymouthd --debug: its trace appears live in SESSION/tty.log and, once it ends,
#                             in SESSION/plymouthd-debug.log. After a crash plymouthd then sleeps 30 s before it
#                             dies, so leave it off where a crash is expected.
#         --owner PID         tear the session down as soon as PID is gone (default: the caller, $PPID; 0: never)
#         --lifetime S        tear it down after S seconds whatever happens (default 300)
#       Exit 0 ready, 1 failed (reason on stderr, session already torn down), 2 usage, 77 cannot run here.
#   plymouth-harness.sh show-splash SESSION          `plymouth show-splash`
#   plymouth-harness.sh client SESSION [--timeout S] -- ARGS…
#       Runs `plymouth ARGS…` next to the daemon; its stdout, stderr and exit code are passed on (124: timeout).
#   plymouth-harness.sh client-start SESSION ID -- ARGS…
#       Same, in the background, for clients that wait for an answer (ask-for-password, ask-question, watch-keystroke).
#   plymouth-harness.sh client-wait SESSION ID [--timeout S]
#       Waits for that client; prints what it wrote to stdout (for ask-for-password: the answer typed) and exits
#       with its exit code (124: still running at the timeout, it is then killed). plymouthd keeps the question of
#       a killed client pending and gives it the next answer typed, so a later client waits for a second one.
#   plymouth-harness.sh wait-trace SESSION TEXT [--count N] [--timeout S]
#       Needs --debug. Waits until plymouthd's trace holds TEXT (a fixed string) on N lines (default 1). Keys typed
#       while no question is pending are dropped, so wait for "got password request" (or "got question request")
#       between client-start and type.
#   plymouth-harness.sh type SESSION TEXT            types TEXT on the X keyboard (plymouthd reads the keyboard of
#                                                    its x11 window, not the tty)
#   plymouth-harness.sh key SESSION KEYSYM…          presses keys by X keysym name: Return, Escape, BackSpace, …
#   plymouth-harness.sh screenshot SESSION FILE.png
#       The x11 renderer only redraws when an X event arrives, so the pointer is moved a few times first; without
#       that a shot shows a stale or black screen. The pointer itself never shows in the shot.
#   plymouth-harness.sh windows SESSION              prints WxH+X+Y for each visible plymouthd window
#   plymouth-harness.sh status SESSION
#       Prints "running", "exited N", "crashed signal N" (SIGSEGV is 11) or "gone" (died, status unknown).
#   plymouth-harness.sh stop SESSION
#       `plymouth quit`, waits for the daemon, then stops Xvfb. Exit 0 when plymouthd ended by itself with code 0;
#       otherwise prints its status and exits 1. Safe to call twice and after a failed start.
#   plymouth-harness.sh display SESSION              prints the X display (":N") for tools of your own
#
# Times (S) are whole seconds. Every wait is bounded. A keeper process owns Xvfb and the sandbox and removes them when the session is stopped,
# when its owner dies or when its lifetime ends, so a test that crashes or is killed leaves nothing behind.
# Runs as root, or as a user where unprivileged user namespaces are allowed (plymouthd then sees itself as root).
# Logs for a failing test: SESSION/keeper.log, SESSION/sandbox.log, SESSION/tty.log, SESSION/xvfb.log.
set -u
# plymouthd lives in sbin, which a user's PATH often lacks.
PATH=$PATH:/usr/sbin:/sbin

harness=$(readlink -f "$0")
plymouth_paths=(/usr/share/plymouth/themes /etc/plymouth /var/lib/plymouth)

die() { echo "plymouth-harness: $*" >&2; exit 1; }
usage() { echo "plymouth-harness: $*" >&2; echo "usage: see the top of $harness" >&2; exit 2; }

# Polls a command every 0.1 s until it succeeds or the seconds run out.
wait_for() {
    local seconds=$1; shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# For option loops: an option at the end with no value would otherwise make `shift 2` fail and the loop spin.
need_value() { [ $# -ge 2 ] || usage "$1 needs a value"; }

whole_number() { [[ ${2:-} =~ ^[0-9]+$ ]] || usage "$1 takes a whole number"; }

quote_words() { [ $# -eq 0 ] || printf '%q ' "$@"; }

alive() { [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; }

# Sends TERM, waits up to the given seconds, then KILL.
end_process() {
    local pid=$1 seconds=$2
    alive "$pid" || return 0
    kill -TERM "$pid" 2>/dev/null
    wait_for "$seconds" eval "! kill -0 $pid 2>/dev/null" && return 0
    kill -KILL "$pid" 2>/dev/null
    wait_for 2 eval "! kill -0 $pid 2>/dev/null"
}

missing_reason() {
    local tool
    for tool in plymouthd plymouth xdotool xwd convert script unshare nsenter setsid timeout; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed (not found on PATH)"; return; }
    done
    [ -n "${1:-}" ] || command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed (not found on PATH)"; return; }
    local folder x11="" script=""
    for folder in /usr/lib/*/plymouth /usr/lib/plymouth /usr/lib64/plymouth; do
        [ -f "$folder/renderers/x11.so" ] && x11=yes
        [ -f "$folder/script.so" ] && script=yes
    done
    [ -n "$x11" ] || { echo "Plymouth's x11 renderer (package plymouth-x11) is not installed"; return; }
    [ -n "$script" ] || { echo "Plymouth's script plugin is not installed"; return; }
    local path
    for path in "${plymouth_paths[@]}"; do
        [ -d "$path" ] || { echo "$path does not exist"; return; }
    done
    if [ "$(id -u)" -ne 0 ] && ! unshare -r -m -n true 2>/dev/null; then
        echo "plymouthd needs root, and user namespaces are not available to $(id -un)"
        return
    fi
}

cmd_check() {
    local reason
    reason=$(missing_reason "")
    [ -z "$reason" ] && return 0
    echo "$reason"
    exit 77
}

session_arg() {
    [ -n "${1:-}" ] || usage "missing SESSION"
    session=$(readlink -f "$1")
}

load_session() {
    session_arg "$1"
    [ -f "$session/config" ] || die "$session is not a started session"
    # shellcheck disable=SC1091
    source "$session/config"
}

daemon_pid() { cat "$session/plymouthd.pid" 2>/dev/null; }

# plymouth clients must run in the daemon's network namespace to reach its abstract socket; in a user namespace
# they enter that too, keeping their own ids (the namespace forbids setgroups), which map to the daemon's root.
sandbox_entry() {
    local pid
    pid=$(daemon_pid)
    alive "$pid" || { echo "plymouth-harness: plymouthd is not running ($(status_text))" >&2; return 1; }
    enter=(nsenter -t "$pid" -n)
    [ "$userns" = 1 ] && enter+=(-U --preserve-credentials)
    return 0
}

in_sandbox() {
    local enter
    sandbox_entry && "${enter[@]}" "$@"
}

# True once the daemon answers, and also once it has died, so that a caller stops waiting either way.
answers_ping() {
    [ -f "$session/plymouthd.rc" ] || in_sandbox plymouth --ping 2>/dev/null
}

status_text() {
    local pid code
    pid=$(daemon_pid)
    if [ -f "$session/plymouthd.rc" ]; then
        code=$(cat "$session/plymouthd.rc")
        if [ "$code" -gt 128 ] 2>/dev/null; then
            echo "crashed signal $((code - 128))"
        else
            echo "exited $code"
        fi
    elif alive "$pid"; then
        echo running
    elif [ -n "$pid" ]; then
        # The sandbox writes the code a moment after the daemon ends.
        if wait_for 3 test -f "$session/plymouthd.rc"; then status_text; else echo gone; fi
    else
        echo "not started"
    fi
}

cmd_start() {
    session_arg "${1:-}"
    local theme_folder=${2:-} name=${3:-}
    [ -n "$theme_folder" ] && [ -n "$name" ] || usage "start needs SESSION THEME_FOLDER NAME"
    shift 3
    local size=1024x768 display="" debug=0 owner=$PPID lifetime=300 mode=boot envs=() kargs=() hidden_plugins=()
    while [ $# -gt 0 ]; do
        case $1 in
            --size) need_value "$@"; size=${2:-}; shift 2 ;;
            --display) need_value "$@"; display=${2:-}; shift 2 ;;
            --env) need_value "$@"; envs+=("${2:-}"); shift 2 ;;
            --kernel-arg) need_value "$@"; kargs+=("${2:-}"); shift 2 ;;
            --mode) need_value "$@"; mode=${2:-}; shift 2 ;;
            --without-plugin) need_value "$@"; hidden_plugins+=("${2:-}"); shift 2 ;;
            --debug) debug=1; shift ;;
            --owner) need_value "$@"; owner=${2:-}; shift 2 ;;
            --lifetime) need_value "$@"; lifetime=${2:-}; shift 2 ;;
            *) usage "unknown option $1" ;;
        esac
    done
    [[ $size =~ ^[0-9]+x[0-9]+$ ]] || usage "--size takes WxH"
    [[ $mode =~ ^(boot|shutdown)$ ]] || usage "--mode takes boot or shutdown"
    whole_number --owner "$owner"
    whole_number --lifetime "$lifetime"
    [[ $name =~ ^[A-Za-z0-9._-]+$ ]] && [ "$name" != . ] && [ "$name" != .. ] || usage "bad theme name: $name"
    [ -f "$theme_folder/$name.plymouth" ] || die "$theme_folder/$name.plymouth does not exist"
    local plugin
    for plugin in "${hidden_plugins[@]}"; do
        [[ $plugin =~ ^[a-z0-9_-]+$ ]] || usage "--without-plugin takes a plugin name such as label"
    done
    local env_entry
    for env_entry in "${envs[@]}"; do
        [[ $env_entry =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || usage "--env takes VAR=VALUE"
    done

    local reason
    reason=$(missing_reason "$display")
    if [ -n "$reason" ]; then
        echo "plymouth-harness: cannot run: $reason" >&2
        exit 77
    fi
    case $session/ in
        /run/*) die "the session folder must not be under /run: the sandbox hides /run" ;;
    esac
    if [ -e "$session" ] && [ -n "$(ls -A "$session")" ]; then
        die "$session is not empty"
    fi
    mkdir -p "$session/clients" "$session/root/etc-plymouth" "$session/root/var-lib-plymouth" || die "cannot create $session"

    # The system's own themes stay available, as at boot, for plymouthd's fall-backs.
    cp -a /usr/share/plymouth/themes "$session/root/themes" || die "cannot copy the system's themes"
    rm -rf "${session:?}/root/themes/$name"
    cp -a "$(readlink -f "$theme_folder")" "$session/root/themes/$name" || die "cannot copy $theme_folder"
    printf '[Daemon]\nTheme=%s\n' "$name" >"$session/root/etc-plymouth/plymouthd.conf"
    # The sandbox hides /run, where desktops keep the X authority file.
    local xauthority=""
    if [ -n "$display" ] && [ -r "${XAUTHORITY:-}" ]; then
        cp "$XAUTHORITY" "$session/root/Xauthority" && xauthority=$session/root/Xauthority
    fi

    local userns=0
    [ "$(id -u)" -ne 0 ] && userns=1
    {
        printf 'size=%q\nexternal_display=%q\ndebug=%q\nowner=%q\nlifetime=%q\nuserns=%q\nxauthority=%q\nmode=%q\n' \
            "$size" "$display" "$debug" "$owner" "$lifetime" "$userns" "$xauthority" "$mode"
        printf 'envs=(%s)\n' "$(quote_words "${envs[@]}")"
        printf 'kargs=(%s)\n' "$(quote_words "${kargs[@]}")"
        printf 'hidden_plugins=(%s)\n' "$(quote_words "${hidden_plugins[@]}")"
    } >"$session/config"

    setsid bash "$harness" __keeper "$session" </dev/null >"$session/keeper.log" 2>&1 &
    echo $! >"$session/keeper.pid"

    if ! wait_for 30 grep -qE '^(ready|failed)' "$session/state" 2>/dev/null; then
        echo "timed out" >>"$session/state"
    fi
    if ! grep -q '^ready' "$session/state" 2>/dev/null; then
        echo "plymouth-harness: start failed: $(cat "$session/state" 2>/dev/null)" >&2
        tail -n 20 "$session/keeper.log" "$session/sandbox.log" "$session/tty.log" "$session/xvfb.log" >&2 2>/dev/null
        teardown
        exit 1
    fi
}

# Runs in its own session (setsid) for the whole life of the test session; whatever ends it, its trap removes the
# daemon, the sandbox and Xvfb.
cmd_keeper() {
    load_session "$1"
    local xvfb_pid="" sandbox_pid="" display=$external_display started=$SECONDS

    cleanup() {
        trap - EXIT TERM INT HUP
        end_process "$(daemon_pid)" 5
        [ -n "$sandbox_pid" ] && end_process "$sandbox_pid" 3
        [ -n "$xvfb_pid" ] && end_process "$xvfb_pid" 5
        grep -q '^ready' "$session/state" 2>/dev/null || echo "failed: $1" >>"$session/state"
        echo stopped >"$session/keeper.done"
    }
    trap 'cleanup "keeper ended"' EXIT
    trap 'exit 143' TERM INT HUP

    if [ -z "$display" ]; then
        # -displayfd lets Xvfb take the first free display itself, so parallel sessions never race for a number.
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$session/xvfb.displayfd" \
            </dev/null >"$session/xvfb.log" 2>&1 &
        xvfb_pid=$!
        if ! wait_for 15 grep -q '^[0-9][0-9]*$' "$session/xvfb.displayfd"; then
            cleanup "Xvfb did not start"
            exit 1
        fi
        display=:$(cat "$session/xvfb.displayfd")
    fi
    printf '%s\n' "$display" >"$session/display"

    local unshare=(unshare -m -n --propagation private)
    [ "$userns" = 1 ] && unshare=(unshare -r -m -n --propagation private)
    DISPLAY=$display "${unshare[@]}" -- bash "$harness" __sandbox "$session" </dev/null >"$session/sandbox.log" 2>&1 &
    sandbox_pid=$!

    if ! wait_for 15 test -s "$session/plymouthd.pid" -o -f "$session/plymouthd.rc"; then
        cleanup "plymouthd did not start"
        exit 1
    fi
    if ! wait_for 15 answers_ping || [ -f "$session/plymouthd.rc" ]; then
        cleanup "plymouthd does not answer ($(status_text))"
        exit 1
    fi
    echo ready >"$session/state"

    while [ ! -e "$session/stop-request" ]; do
        if [ "$owner" != 0 ] && ! alive "$owner"; then
            echo "owner $owner is gone" >&2
            break
        fi
        if ((SECONDS - started > lifetime)); then
            echo "lifetime of $lifetime s is over" >&2
            break
        fi
        sleep 0.2
    done
    exit 0
}

# Inside the private mount and network namespace.
cmd_sandbox() {
    load_session "$1"
    mount --bind "$session/root/themes" /usr/share/plymouth/themes &&
        mount --bind "$session/root/etc-plymouth" /etc/plymouth &&
        mount --bind "$session/root/var-lib-plymouth" /var/lib/plymouth &&
        mount -t tmpfs -o mode=0755 lumivane-run /run &&
        mkdir /run/plymouth || { echo "mounting the private Plymouth folders failed" >&2; echo 1 >"$session/plymouthd.rc"; exit 1; }
    # An empty file in a plugin's place fails to load, as a missing one does, and only inside this namespace.
    local plugin file
    for plugin in "${hidden_plugins[@]}"; do
        for file in /usr/lib/*/plymouth/"$plugin".so /usr/lib/plymouth/"$plugin".so /usr/lib64/plymouth/"$plugin".so; do
            [ -f "$file" ] || continue
            mount --bind /dev/null "$file" ||
                { echo "hiding $file failed" >&2; echo 1 >"$session/plymouthd.rc"; exit 1; }
        done
    done
    # A crashing daemon must not leave core files in the test's folders.
    ulimit -c 0
    # plymouthd needs a real terminal; script gives it a pty and, with -e, hands back its exit code (128 + signal).
    SHELL=/bin/bash script -qfec "exec bash $(printf %q "$harness") __daemon $(printf %q "$session")" /dev/null \
        >"$session/tty.log" 2>&1
    echo $? >"$session/plymouthd.rc"
}

cmd_daemon() {
    load_session "$1"
    local args=(--no-daemon "--tty=$(tty)" --no-boot-log --ignore-serial-consoles "--mode=$mode"
        "--kernel-command-line=splash plymouth.ignore-serial-consoles${kargs[*]:+ ${kargs[*]}}")
    [ "$debug" = 1 ] && args+=(--debug "--debug-file=$session/plymouthd-debug.log")
    [ -n "$xauthority" ] && export XAUTHORITY=$xauthority
    echo $$ >"$session/plymouthd.pid"
    exec env "${envs[@]}" plymouthd "${args[@]}"
}

cmd_client() {
    load_session "$1"; shift
    local seconds=20
    if [ "${1:-}" = --timeout ]; then
        need_value "$@"
        seconds=$2
        shift 2
    fi
    whole_number --timeout "$seconds"
    [ "${1:-}" = -- ] && shift
    in_sandbox timeout -k 2 "$seconds" plymouth "$@"
}

cmd_client_start() {
    load_session "$1"
    local id=${2:-}
    [[ $id =~ ^[A-Za-z0-9_-]+$ ]] || usage "client-start needs an ID of letters, digits, - and _"
    shift 2
    [ "${1:-}" = -- ] && shift
    rm -f "$session/clients/$id".*
    local enter
    sandbox_entry || return 1
    (
        # nsenter execs timeout, so the pid noted is the one to signal should the client have to be ended.
        "${enter[@]}" timeout -k 2 "$lifetime" plymouth "$@" >"$session/clients/$id.out" 2>"$session/clients/$id.err" &
        echo $! >"$session/clients/$id.pid"
        wait $!
        echo $? >"$session/clients/$id.rc"
    ) </dev/null >/dev/null 2>&1 &
    wait_for 5 test -s "$session/clients/$id.pid"
}

cmd_client_wait() {
    load_session "$1"
    local id=${2:-} seconds=20
    [ -f "$session/clients/$id.pid" ] || die "no client $id was started"
    [ "${3:-}" = --timeout ] && seconds=${4:-}
    whole_number --timeout "$seconds"
    if ! wait_for "$seconds" test -f "$session/clients/$id.rc"; then
        kill -TERM "$(cat "$session/clients/$id.pid")" 2>/dev/null
        cat "$session/clients/$id.out"
        echo "plymouth-harness: client $id still running after $seconds s" >&2
        return 124
    fi
    cat "$session/clients/$id.out"
    cat "$session/clients/$id.err" >&2
    return "$(cat "$session/clients/$id.rc")"
}

trace_count() { grep -cF -- "$1" "$session/tty.log" 2>/dev/null; }

cmd_wait_trace() {
    load_session "$1"
    local text=${2:-} count=1 seconds=20
    [ -n "$text" ] || usage "wait-trace needs TEXT"
    shift 2
    while [ $# -gt 0 ]; do
        case $1 in
            --count) need_value "$@"; count=${2:-}; shift 2 ;;
            --timeout) need_value "$@"; seconds=${2:-}; shift 2 ;;
            *) usage "unknown option $1" ;;
        esac
    done
    whole_number --count "$count"
    whole_number --timeout "$seconds"
    [ "$debug" = 1 ] || die "wait-trace needs a session started with --debug"
    wait_for "$seconds" eval '[ "$(trace_count "$text")" -ge "$count" ]' && return 0
    echo "plymouth-harness: \"$text\" seen $(trace_count "$text") times in plymouthd's trace, not $count" >&2
    return 1
}

x_tool() { DISPLAY=$(cat "$session/display") timeout -k 2 20 "$@"; }

screen_size() {
    local w=${size%x*} h=${size#*x}
    if [ -n "$external_display" ]; then
        read -r w h < <(x_tool xdotool getdisplaygeometry)
    fi
    echo "$w $h"
}

# Key events go to the window under the pointer (there is no window manager), so the pointer goes to the middle.
pointer_to_middle() {
    local w h
    read -r w h < <(screen_size)
    x_tool xdotool mousemove $((w / 2)) $((h / 2))
}

cmd_type() {
    load_session "$1"
    pointer_to_middle && x_tool xdotool type --delay 40 -- "${2:-}"
}

cmd_key() {
    load_session "$1"; shift
    pointer_to_middle && x_tool xdotool key --delay 40 -- "$@"
}

cmd_screenshot() {
    load_session "$1"
    local file=${2:-} w h step
    [ -n "$file" ] || usage "screenshot needs FILE.png"
    read -r w h < <(screen_size)
    for step in 1 2 3 4; do
        x_tool xdotool mousemove $((w * step / 5)) $((h * step / 5)) || return 1
        sleep 0.03
    done
    # Let the daemon finish the redraw those events started before the server is read.
    sleep 0.15
    x_tool xwd -root -silent >"$session/shot.xwd" || return 1
    timeout 20 convert xwd:"$session/shot.xwd" PNG24:"$file" || return 1
    rm -f "$session/shot.xwd"
}

cmd_windows() {
    load_session "$1"
    local window
    for window in $(x_tool xdotool search --onlyvisible --name '^plymouthd$'); do
        # getwindowgeometry --shell prints WINDOW= X= Y= WIDTH= HEIGHT= SCREEN=, one per line.
        (eval "$(x_tool xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x${HEIGHT}+${X}+${Y}")
    done
}

cmd_status() {
    load_session "$1"
    status_text
}

# Ends the keeper and everything it owns, whatever state the session is in.
teardown() {
    local keeper
    keeper=$(cat "$session/keeper.pid" 2>/dev/null)
    touch "$session/stop-request"
    if alive "$keeper" && ! wait_for 15 test -f "$session/keeper.done"; then
        kill -TERM "$keeper" 2>/dev/null
        wait_for 10 test -f "$session/keeper.done" || kill -KILL -- "-$keeper" 2>/dev/null
    fi
    # A keeper that was killed outright cannot have removed the daemon, which runs in a session of its own.
    local pid
    pid=$(daemon_pid)
    alive "$pid" && end_process "$pid" 3
    return 0
}

cmd_stop() {
    session_arg "${1:-}"
    [ -f "$session/config" ] || return 0
    load_session "$session"
    local pid
    pid=$(daemon_pid)
    if alive "$pid"; then
        in_sandbox timeout -k 2 15 plymouth quit >/dev/null 2>&1
        wait_for 15 test -f "$session/plymouthd.rc"
    fi
    local result
    result=$(status_text)
    teardown
    [ "$result" = "exited 0" ] && return 0
    echo "plymouthd: $result" >&2
    return 1
}

cmd_display() {
    load_session "$1"
    cat "$session/display"
}

command=${1:-}
[ $# -gt 0 ] && shift
case $command in
    check) cmd_check ;;
    start) cmd_start "$@" ;;
    show-splash) load_session "${1:-}"; in_sandbox timeout -k 2 20 plymouth show-splash ;;
    client) cmd_client "$@" ;;
    client-start) cmd_client_start "$@" ;;
    client-wait) cmd_client_wait "$@" ;;
    wait-trace) cmd_wait_trace "$@" ;;
    type) cmd_type "$@" ;;
    key) cmd_key "$@" ;;
    screenshot) cmd_screenshot "$@" ;;
    windows) cmd_windows "$@" ;;
    status) cmd_status "$@" ;;
    stop) cmd_stop "$@" ;;
    display) cmd_display "$@" ;;
    __keeper) cmd_keeper "$@" ;;
    __sandbox) cmd_sandbox "$@" ;;
    __daemon) cmd_daemon "$@" ;;
    *) usage "unknown command: ${command:-none}" ;;
esac
