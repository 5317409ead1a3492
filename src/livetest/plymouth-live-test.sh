#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Shows a theme folder in the real plymouthd, in a window of Plymouth's x11 renderer on the user's X display,
# without installing it and without changing anything outside a private mount namespace.
#
#   plymouth-live-test.sh [--report TOKEN] start PRIVILEGE SCRATCH THEME_FOLDER SLUG DISPLAY XAUTHORITY SECONDS \
#       PROMPT_AFTER
#   plymouth-live-test.sh [--report TOKEN] privileged pkexec SCRATCH THEME_FOLDER SLUG DISPLAY XAUTHORITY SECONDS \
#       PROMPT_AFTER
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
# copied, with a descriptor root writes itself, goes read-only under its slug into a private themes folder, which covers /usr/share/plymouth/themes
# together with links to the system's own themes; private folders cover
# /etc/plymouth (a plymouthd.conf with Theme=SLUG), /var/lib/plymouth and /run. Every argument arrives as a
# separate word and is checked before use; none is ever part of shell text.
#
# Standard output carries log lines; lines starting with "@@ " tell the caller where the test stands:
# "@@ splash", "@@ prompt", "@@ end escape|time|stop". Errors go to standard error; the exit code is 0 when
# plymouthd showed the splash and quit cleanly. With --report TOKEN its own messages, on either stream, go out as
# tagged lines for the program to word, "[live test:TOKEN] KIND CODE<TAB>ENGLISH<TAB>VALUE…", in the format that the
# install script's header describes; plymouthd's lines stay as it prints them.
# shellcheck disable=SC2015 # every "A && B || fail" here means: fail unless both succeeded
set -u
# plymouthd lives in sbin, which a user's PATH often lacks. The stages that run as root use the system's folders
# only.
PATH=$PATH:/usr/sbin:/sbin
readonly system_path=/usr/sbin:/usr/bin:/sbin:/bin

# This script's own text, and how to start it again with it.
if [ -n "${BASH_EXECUTION_STRING:-}" ]; then
    runner_text=$BASH_EXECUTION_STRING
else
    runner_text=$(cat -- "$0") || { echo "Cannot read $0" >&2; exit 1; }
fi
readonly runner_text
# pkexec starts its program in root's home, which the user this script reads for may not enter.
cd / || exit 1
readonly themes=/usr/share/plymouth/themes
readonly max_theme_entries=10000
readonly max_theme_mebibytes=256
readonly self=(/bin/bash -c "$runner_text" plymouth-live-test)
readonly escape_trace="escape key pressed"
readonly password_trace="got password request"
readonly no_window_trace="no pixel displays"
readonly window_trace="adding [0-9]+x[0-9]+ pixel display"
readonly prompt_text="Type anything and press Enter: this is only a test"
# Its messages stand alone, errors on standard error; the program adds its own tag. With --report TOKEN: the tag of
# its messages, and the arguments that hand it on to the script's inner copy.
readonly LOGTAG="" warning_prefix="" error_prefix=""
report_tag=""
report_arguments=()

# KIND CODE FORMAT VALUE…: one message for the user. FORMAT is its English, printf's format with a %s for each VALUE.
# A VALUE that reason printed is the reason, worded in its turn.
tell() {
    local kind=$1 code=$2 format=$3 text field line prefix="" english=()
    shift 3
    for field in "$@"; do
        if [[ "$field" == $'\x1f'* ]]; then
            field=${field#$'\x1f'*$'\x1f'}
            field=${field%%$'\x1f'*}
        fi
        english+=("$field")
    done
    # shellcheck disable=SC2059 # each message's own fixed text is the format; the values are only ever arguments
    printf -v text -- "$format" "${english[@]}"
    if [ -n "$report_tag" ]; then
        line="$report_tag $kind $code"$'\t'"$(printable "$text")"
        for field in "$@"; do
            if [[ "$field" == $'\x1f'* ]]; then
                # A reason keeps its separators and nothing else of the kind.
                field=$(LC_ALL=C; printf '%s' "${field//[$'\001'-$'\036'$'\177']/?}")
            else
                field=$(printable "$field")
            fi
            line+=$'\t'"$field"
        done
        printf '%s\n' "$line"
        return 0
    fi
    case "$kind" in
    warning) prefix=$warning_prefix ;;
    error) prefix=$error_prefix ;;
    esac
    printf '%s%s%s\n' "${LOGTAG:+$LOGTAG }" "$prefix" "$text"
}

# A field of a tagged line holds no control character: a tab would start another field, a line break another line.
printable() {
    local LC_ALL=C
    printf '%s' "${1//[[:cntrl:]]/?}"
}

say() {
    tell info "$@"
}

fail() {
    tell error "$@" >&2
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
    [ $# -eq 8 ] || fail argument-count "Wrong number of arguments."
    privilege=$1 scratch=$2 theme_folder=$3 slug=$4 display=$5 xauthority=$6 seconds=$7 prompt_after=$8
    case $privilege in auto | user-namespace | pkexec) ;; *) fail unknown-privilege "Unknown privilege: %s" "$privilege" ;; esac
    [[ $slug =~ ^[a-z0-9-]+$ ]] || fail not-a-slug "Not a theme slug: %s" "$slug"
    [[ $scratch == /* ]] && [ -d "$scratch" ] && [ ! -L "$scratch" ] ||
        fail scratch-not-a-folder "The scratch folder must be an absolute path to a folder: %s" "$scratch"
    [[ $theme_folder == /* ]] && [ -d "$theme_folder" ] && [ ! -L "$theme_folder" ] ||
        fail theme-not-a-folder "The theme folder must be an absolute path to a folder, not a symbolic link: %s" "$theme_folder"
    [ -f "$theme_folder/$slug.plymouth" ] || fail no-descriptor "No %s in %s" "$slug.plymouth" "$theme_folder"
    # Where pkexec made this root, the descriptor is read once copied with its user's rights, never before.
    if [ -z "${PKEXEC_UID:-}" ]; then
        local fault
        fault=$(own_descriptor_fault "$theme_folder/$slug.plymouth" "$themes/$slug" "$slug")
        [ -z "$fault" ] || fail not-lumivanes "The theme folder is not one Lumivane made: %s" "$fault"
    fi
    [[ $display =~ ^[A-Za-z0-9.-]*:[0-9]+(\.[0-9]+)?$ ]] || fail not-a-display "Not an X display: %s" "$display"
    [ -z "$xauthority" ] || { [[ $xauthority == /* ]] && [ -f "$xauthority" ]; } ||
        fail not-an-authority "Not an X authority file: %s" "$xauthority"
    [[ $seconds =~ ^[0-9]{1,3}$ ]] && ((10#$seconds >= 1)) || fail not-a-duration "Not a duration in seconds: %s" "$seconds"
    [[ $prompt_after =~ ^[0-9]{1,3}$ ]] || fail not-a-delay "Not a prompt delay in seconds: %s" "$prompt_after"
    seconds=$((10#$seconds)) prompt_after=$((10#$prompt_after))
}

# The descriptor's one reader and its writer, as the installer has them: what this script copies is what an
# installation would take, in the same plain form.
# Why the file at DESCRIPTOR cannot be read as a descriptor at all; nothing when it can.
descriptor_file_fault() {
    local descriptor=$1
    if [ -L "$descriptor" ] || [ ! -f "$descriptor" ]; then
        echo "${descriptor##*/} is not a regular file"
    elif [ "$(stat -c %s -- "$descriptor")" -gt 65536 ]; then
        echo "${descriptor##*/} is larger than any theme descriptor"
    elif [ -n "$(LC_ALL=C tr -d '\t\n\040-\176\200-\377' <"$descriptor")" ]; then
        echo "${descriptor##*/} holds control characters"
    fi
}

# Lumivane's descriptors are written in one plain form that every reader takes the same way: Plymouth's key-file
# reader (blanks around "=" and line breaks between a key and its value are skipped), and the initramfs hooks of
# Debian, dracut and mkinitcpio, which grep the whole file for "ImageDir *= *" or "ModuleName *= *" without anchors.
# In that form each line is empty, a section header "[Plymouth Theme]" or "[script]", or KEY=VALUE with a key of
# that section, no blank around "=" and no "=" in the value, so that no value, comment or odd line can pass for
# another key in any of them. Each key stands once: Name, Description (optional) and ModuleName=script, then
# ImageDir=FOLDER and ScriptFile=FOLDER/SLUG.script.
#
# Why DESCRIPTOR is not in that form for the theme SLUG installed at FOLDER, or nothing when it is. With a fourth
# argument "name", prints the Name instead when it is.
own_descriptor_fault() {
    local descriptor=$1 folder=$2 slug=$3 wanted=${4:-} fault
    fault=$(descriptor_file_fault "$descriptor")
    if [ -n "$fault" ]; then echo "$fault"; return 0; fi
    LC_ALL=C awk -v folder="$folder" -v script="$folder/$slug.script" -v wanted="$wanted" '
        function fault(reason) { if (!failed) print "its descriptor " reason; failed = 1; exit }
        /^$/ { next }
        /^\[[^]]*\]$/ {
            section = substr($0, 2, length($0) - 2)
            if (section != "Plymouth Theme" && section != "script") fault("has a section [" section "] of no theme")
            if (seen["[" section]++) fault("has the section [" section "] twice")
            next
        }
        {
            at = index($0, "=")
            key = substr($0, 1, at - 1)
            value = substr($0, at + 1)
            if (at < 2 || key !~ /^[A-Za-z]+$/) fault("has a line that is not KEY=VALUE: " $0)
            if (value ~ /=/ || value ~ /^[[:space:]]/ || value ~ /[[:space:]]$/)
                fault("has a value that other readers would take differently: " $0)
            if (section == "Plymouth Theme" && key != "Name" && key != "Description" && key != "ModuleName" ||
                section == "script" && key != "ImageDir" && key != "ScriptFile" || section == "")
                fault("has the key " key " where no theme has it")
            if (values[key]++) fault("has " key " twice")
            found[key] = value
        }
        END {
            if (failed) exit
            if (found["Name"] == "") fault("has no Name")
            else if (found["ModuleName"] != "script") fault("does not name the script plugin as ModuleName")
            else if (found["ImageDir"] != folder) fault("has an ImageDir other than " folder)
            else if (found["ScriptFile"] != script) fault("has a ScriptFile other than " script)
            else if (wanted == "name") print found["Name"]
        }' "$descriptor"
}

# Writes the descriptor of the theme SLUG named NAME (checked by own_descriptor_fault) for its place FOLDER.
write_own_descriptor() {
    local file=$1 name=$2 folder=$3 slug=$4
    printf '%s\n' '[Plymouth Theme]' "Name=$name" 'Description=Theme generated by Lumivane helper' 'ModuleName=script' \
        '' '[script]' "ImageDir=$folder" "ScriptFile=$folder/$slug.script" >"$file"
}

# Runs a command with ACCOUNT's rights as its effective ones and no capabilities; its real and saved user stay root,
# so that user can neither signal nor trace it. Without an ACCOUNT (in a user namespace, where this script has its
# user's rights anyway) as it is.
as_user() {
    local account=$1 gid groups
    shift
    if [ -z "$account" ]; then
        "$@"
        return
    fi
    gid=$(id -g -- "$account") || fail no-such-user "No such user: %s" "$account"
    groups=$(id -G -- "$account" | tr ' ' ,)
    setpriv --euid="$account" --egid="$gid" --groups "$groups" --inh-caps=-all --bounding-set=-all \
        --no-new-privs -- "$@"
}

# True where this script is root of the machine, not root of a user namespace only.
real_root() {
    [ "$(id -u)" -eq 0 ] && [ "$(awk '{ print $1 ":" $2 ":" $3 }' /proc/self/uid_map)" = 0:0:4294967295 ]
}

# Copies the theme folder into COPY, an empty folder, with the rights of the user who asked, or of the folder's
# owner when root asked, and refuses a folder of anybody else. plymouthd reads the theme as root where this is
# root: the folder is read through a read-only view of itself that follows no symbolic link, so one swapped in
# for a folder while the copy runs ends the copy instead of leading it elsewhere. The copy lands on a tmpfs that
# holds the entries and bytes an initramfs may carry and no more, so a folder that grows while it is copied stops
# the copy too.
copy_theme() {
    local copy=$1 source=$scratch/source owner reader="" entry
    if ! { mkdir -m 0700 -- "$source" && mount --bind -- "$theme_folder" "$source" &&
        mount -o remount,bind,ro,nosymfollow,nosuid,nodev,noexec -- "$source"; }; then
        fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    fi
    [[ -d $source && ! -L $source ]] || fail theme-folder-gone "The theme folder must be an absolute path to a folder: %s" "$theme_folder"
    owner=$(stat -c %u -- "$source") || fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    if real_root; then
        reader=${PKEXEC_UID:-0}
        [ "$reader" != 0 ] || reader=$owner
        [ "$owner" = "$reader" ] || fail theme-of-another-user "The theme folder does not belong to the user who asked: %s" "$theme_folder"
    fi
    entry=$(find "$source/" -mindepth 1 ! -type f ! -type d -printf '%P\n' -quit) ||
        fail theme-unreadable "The theme folder cannot be read: %s" "$theme_folder"
    [ -z "$entry" ] || fail odd-entry "The theme folder holds %s, which is neither a regular file nor a folder." "$entry"
    # A page a file for the rounding; the bytes themselves are counted once copied.
    local pages=$((max_theme_mebibytes * 256 + max_theme_entries)) owner_options=""
    [ -z "$reader" ] || owner_options=",uid=$reader,gid=$(id -g -- "$reader")"
    mount -t tmpfs -o "size=$((pages * 4))k,nr_inodes=$((max_theme_entries + 1)),mode=0700$owner_options" \
        lumivane-live-test-theme "$copy" || fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    if ! as_user "$reader" cp -R --no-dereference --preserve=timestamps -- "$source/." "$copy/"; then
        [ "$(stat -f -c %d -- "$copy")" -gt 0 ] || fail too-many-entries "The theme folder holds more than %s entries." "$max_theme_entries"
        [ "$(stat -f -c %f -- "$copy")" -gt 64 ] || fail too-many-bytes "The theme folder holds more than %s MiB." "$max_theme_mebibytes"
        fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    fi
    umount -- "$source"
    local bytes
    bytes=$(find "$copy/" -mindepth 1 -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum + 0 }')
    [ "$bytes" -le $((max_theme_mebibytes * 1024 * 1024)) ] ||
        fail too-many-bytes "The theme folder holds more than %s MiB." "$max_theme_mebibytes"
    entry=$(find "$copy/" -mindepth 1 ! -type f ! -type d -printf '%P\n' -quit)
    [ -z "$entry" ] || fail odd-entry "The theme folder holds %s, which is neither a regular file nor a folder." "$entry"
}

# The pid namespace ties every process of the test to this script's inner copy: when it ends, for whatever
# reason, the kernel ends plymouthd and its clients too.
namespace_options=(--mount --net --pid --fork --kill-child --mount-proc --propagation private)

cmd_start() {
    validate "$@"
    [ -n "$(ls -A "$scratch")" ] && fail scratch-not-empty "The scratch folder is not empty: %s" "$scratch"
    local tool
    for tool in plymouthd plymouth unshare script timeout; do
        command -v "$tool" >/dev/null || fail tool-missing "%s is not installed." "$tool"
    done
    if [ "$privilege" = auto ]; then
        if [ "$(id -u)" -eq 0 ]; then
            privilege=root
        elif unshare --user --map-root-user --mount --net true 2>/dev/null; then
            privilege=user-namespace
        else
            fail no-user-namespaces "This kernel refuses user namespaces; the test needs administrator rights (pkexec)."
        fi
    fi
    case $privilege in
        root)
            say in-namespaces "Running plymouthd in namespaces of its own."
            exec unshare "${namespace_options[@]}" -- "${self[@]}" "${report_arguments[@]}" inside "$@"
            ;;
        user-namespace)
            say in-user-namespace "Running plymouthd in a user namespace of its own."
            exec unshare --user --map-root-user "${namespace_options[@]}" -- "${self[@]}" "${report_arguments[@]}" inside "$@"
            ;;
        pkexec) fail pkexec-by-lumivane "Lumivane runs the privileged test through pkexec itself." ;;
    esac
}

# As root through pkexec: the arguments came from an unprivileged caller, so they are checked again here.
cmd_privileged() {
    PATH=$system_path
    validate "$@"
    [ "$(id -u)" -eq 0 ] || fail not-root "pkexec did not make this root."
    if [ -n "${PKEXEC_UID:-}" ] && [ "$(stat -c %u "$scratch")" != "$PKEXEC_UID" ]; then
        fail scratch-of-another-user "The scratch folder does not belong to the user who asked: %s" "$scratch"
    fi
    exec unshare "${namespace_options[@]}" -- "${self[@]}" "${report_arguments[@]}" inside "$@"
}

# Covers a system folder with a read-only view of itself in this namespace. The real folder is never written here;
# this only makes sure of it, so a system that refuses (a mount with flags a user namespace may not drop) goes on.
make_read_only() {
    mount --bind "$1" "$1" 2>/dev/null && mount -o remount,bind,ro "$1" 2>/dev/null ||
        say not-read-only "Note: %s could not be made read-only inside the test's namespace." "$1"
}

cmd_inside() {
    PATH=$system_path
    validate "$@"
    # Searchable by the user the theme is read for, who sees nothing of it outside this namespace.
    mount -t tmpfs -o mode=0711,size=64m lumivane-live-test "$scratch" || fail cannot-mount-scratch "Cannot mount a private folder on %s" "$scratch"
    local folder
    for folder in /etc /usr /var; do
        make_read_only "$folder"
    done
    for folder in /usr/share/plymouth/themes /etc/plymouth /var/lib/plymouth; do
        [ -d "$folder" ] || fail no-plymouth-folder "%s does not exist; is Plymouth installed?" "$folder"
    done

    # The X authority file usually lies under /run, which is about to be covered. It is the user's to hand on.
    local x_cookie=""
    if [ -n "$xauthority" ]; then
        as_user "${PKEXEC_UID:-}" cat -- "$xauthority" >"$scratch/Xauthority" && x_cookie=$scratch/Xauthority
    fi

    mkdir "$scratch/themes" "$scratch/system-themes" "$scratch/etc-plymouth" "$scratch/var-lib-plymouth" &&
        mount --bind /usr/share/plymouth/themes "$scratch/system-themes" ||
        fail cannot-prepare-themes "Cannot prepare the private themes folder."
    # The user may change the theme folder while the test runs: what plymouthd loads is a copy that only this
    # namespace sees, checked once copied, with the descriptor root writes itself.
    local copy=$scratch/themes/$slug descriptor=$scratch/themes/$slug/$slug.plymouth fault name
    mkdir -m 0755 -- "$copy" || fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    copy_theme "$copy"
    [ -f "$descriptor" ] || fail no-descriptor-in-copy "No %s in the copy of the theme folder" "$slug.plymouth"
    fault=$(own_descriptor_fault "$descriptor" "$themes/$slug" "$slug")
    [ -z "$fault" ] || fail not-lumivanes "The theme folder is not one Lumivane made: %s" "$fault"
    name=$(own_descriptor_fault "$descriptor" "$themes/$slug" "$slug" name)
    chown -R 0:0 -- "$copy" && find "$copy" -type d -exec chmod 0755 -- {} + &&
        find "$copy" -type f -exec chmod 0644 -- {} + && rm -f -- "$descriptor" &&
        write_own_descriptor "$descriptor" "$name" "$themes/$slug" "$slug" ||
        fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    theme_folder=$copy
    # The system's themes stay in reach, as at boot, for plymouthd's fall-backs.
    local entry
    for entry in "$scratch/system-themes"/*; do
        [ -e "$entry" ] && [ "${entry##*/}" != "$slug" ] && ln -s "$entry" "$scratch/themes/${entry##*/}"
    done
    mount -o remount,bind,ro -- "$copy" || fail copy-not-read-only "Cannot make the copy of the theme read-only."
    printf '[Daemon]\nTheme=%s\n' "$slug" >"$scratch/etc-plymouth/plymouthd.conf" || fail cannot-write-conf "Cannot write plymouthd.conf"

    mount --rbind "$scratch/themes" /usr/share/plymouth/themes &&
        mount --bind "$scratch/etc-plymouth" /etc/plymouth &&
        mount --bind "$scratch/var-lib-plymouth" /var/lib/plymouth &&
        mount -t tmpfs -o mode=0755,size=64m lumivane-live-run /run &&
        mkdir /run/plymouth ||
        fail cannot-cover "Cannot cover the Plymouth folders with private ones."
    # When it cannot open its window, plymouthd falls back to the machine's real screens (DRM, then the frame
    # buffer). Those stay out of its sight, so that a failing test can only fail, never take over the display.
    if [ -d /dev/dri ]; then
        mount -t tmpfs -o mode=0755,size=16k lumivane-no-dri /dev/dri || fail cannot-hide-dri "Cannot hide /dev/dri from plymouthd."
    fi
    local device
    for device in /dev/fb[0-9]*; do
        [ -e "$device" ] || continue
        mount --bind /dev/null "$device" || fail cannot-hide-device "Cannot hide %s from plymouthd." "$device"
    done

    # A crash must not leave a core file behind.
    ulimit -c 0
    local tty_log=$scratch/tty.log
    # plymouthd wants a terminal: script gives it a pseudo-terminal and copies what it prints, its trace
    # included, into tty_log as it comes. The command is fixed text; the values, this script's text too, travel in
    # the environment.
    # shellcheck disable=SC2016 # expanded by the shell that script starts, not here
    LIVE_TEST_TEXT=$runner_text LIVE_TEST_DISPLAY=$display LIVE_TEST_XAUTHORITY=$x_cookie SHELL=/bin/bash \
        script -qfec 'exec /bin/bash -c "$LIVE_TEST_TEXT" plymouth-live-test daemon' /dev/null </dev/null >"$tty_log" 2>&1 &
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
        fail daemon-not-started "plymouthd did not start."
    fi
    if ! client show-splash; then
        stop_daemon
        fail splash-not-shown "plymouthd did not show the splash."
    fi
    # Without a window plymouthd shows its text splash on the pseudo-terminal, where nobody sees it. Its trace says
    # which it is, a pixel display added for each window or none at all, and on a busy machine it says so a moment
    # after show-splash has returned.
    window_known() { traced "$no_window_trace" || grep -qE "$window_trace" "$tty_log" 2>/dev/null; }
    wait_for 10 window_known
    if traced "$no_window_trace"; then
        stop_daemon
        fail no-window "plymouthd could not open its window on the X display %s." "$display"
    fi
    say showing "plymouthd shows the theme \"%s\"." "$slug"
    echo "@@ splash"

    local with_prompt=0
    grep -qE '^[[:space:]]*Plymouth\.SetDisplayPasswordFunction\(' "$theme_folder/$slug.script" 2>/dev/null && with_prompt=1
    say showing-for "Showing the splash for %s s; press Escape in its window to end sooner." "$seconds"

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
            say prompting "Showing the password prompt once; nothing typed is kept."
            # The answer is thrown away: the user may well have typed a real password.
            timeout -k 2 $((seconds + 5)) plymouth ask-for-password "--prompt=$prompt_text" >/dev/null 2>&1 &
            prompt_pid=$!
            wait_for 10 traced "$password_trace" && echo "@@ prompt"
        fi
        if [ -n "$prompt_pid" ] && ! kill -0 "$prompt_pid" 2>/dev/null; then
            wait "$prompt_pid" && say prompt-answered "The password prompt was answered."
            prompt_pid=""
        fi
        # After a crash with its trace on, plymouthd lingers for half a minute before it dies; a daemon that no
        # longer answers is treated as gone.
        if ! daemon_alive || { (($(now_ms) - last_ping >= 1000)) && ! client --ping 2>/dev/null; }; then
            kill -KILL "$daemon" 2>/dev/null
            wait "$daemon" 2>/dev/null
            tail -n 5 "$tty_log" >&2
            fail daemon-ended "plymouthd ended while it showed the splash."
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
        escape) say escape-pressed "Escape pressed." ;;
        time) say time-over "%s s are over." "$seconds" ;;
        stop) say stopped "Stopped." ;;
    esac
    echo "@@ end $end"
    stop_daemon
    [ -n "$prompt_pid" ] && kill "$prompt_pid" 2>/dev/null
    say daemon-quit "plymouthd has quit."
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

if [ "${1:-}" = --report ]; then
    [[ "${2:-}" =~ ^[A-Za-z0-9]{8,64}$ ]] || fail not-a-token "not a report token: %s" "${2:-}"
    report_tag="[live test:$2]"
    report_arguments=(--report "$2")
    shift 2
fi
command=${1:-}
[ $# -gt 0 ] && shift
case $command in
    start) cmd_start "$@" ;;
    privileged) cmd_privileged "$@" ;;
    inside) cmd_inside "$@" ;;
    daemon) cmd_daemon ;;
    *) fail unknown-command "Unknown command: %s" "${command:-none}" ;;
esac
