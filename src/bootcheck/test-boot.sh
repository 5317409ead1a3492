#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds an initramfs of this machine's kernel in which a theme folder is the boot splash, without installing the
# theme and without changing anything outside a private mount namespace. Lumivane runs it as root through pkexec,
# as the installed helper lumivane-test-boot or, from the build folder, as "bash -c TEXT lumivane-test-boot build …";
# it is never sourced.
#
#   test-boot.sh [--report TOKEN] build THEME_FOLDER SLUG KERNEL OUTPUT_FOLDER DISK_UUID
#
# THEME_FOLDER holds SLUG.plymouth, made by Lumivane. KERNEL is a version with modules in /lib/modules. The image is
# written to OUTPUT_FOLDER/initrd.img, by the user who asked (PKEXEC_UID), so that nothing root writes lands in a
# folder a user controls. DISK_UUID is "none" or the UUID of a LUKS test disk that the image asks to unlock.
#
# Inside the namespace, private layers cover /etc (a plymouthd.conf naming the theme, a crypttab with the test disk
# alone, an initramfs-tools setting that takes every driver a virtual machine may need) and
# /usr/share/plymouth/themes (a checked copy of the theme under its slug, with a descriptor root writes itself);
# mkinitramfs works in a private tmpfs of a fixed size. All of it is gone
# with the namespace. Every line printed starts with "[test boot] "; the exit code is 0 only with the image written.
# With --report TOKEN its own messages go out as tagged lines for the program to word, "[test boot:TOKEN] KIND
# CODE<TAB>ENGLISH<TAB>VALUE…", in the format that the install script's header describes; mkinitramfs's lines stay
# as it prints them.
set -u
# A failing mkinitramfs is seen through the pipe that tags its lines.
set -o pipefail
readonly LOGTAG='[test boot]'
readonly warning_prefix='WARNING: ' error_prefix='ERROR: '
# With --report TOKEN: the tag of its messages, and the arguments that hand it on to the script's inner copy.
report_tag=""
report_arguments=()
PATH=/usr/sbin:/usr/bin:/sbin:/bin
# How the script starts itself again: from the text bash was given, or from its own file.
script_file=""
if [ -z "${BASH_EXECUTION_STRING:-}" ]; then script_file=$(realpath -e -- "$0") || exit 1; fi
readonly script_file
# pkexec starts its program in root's home, which the user this script reads for may not enter.
cd / || exit 1
readonly themes=/usr/share/plymouth/themes
readonly max_theme_entries=10000
readonly max_theme_mebibytes=256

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
    tell error "$@"
    exit 1
}

# The values come from an unprivileged caller: each is checked before use, and again inside the namespace.
validate() {
    [ $# -eq 5 ] || fail build-arguments "build takes THEME_FOLDER SLUG KERNEL OUTPUT_FOLDER DISK_UUID"
    theme_folder=$1 slug=$2 kernel=$3 output=$4 disk_uuid=$5
    [[ $slug =~ ^[a-z0-9][a-z0-9-]*$ ]] || fail not-a-slug "Not a theme slug: %s" "$slug"
    if ! [[ $theme_folder == /* && -d $theme_folder && ! -L $theme_folder ]]; then
        fail not-a-theme-folder "Not a theme folder: %s" "$theme_folder"
    fi
    if ! [[ -f $theme_folder/$slug.plymouth && ! -L $theme_folder/$slug.plymouth ]]; then
        fail no-descriptor "No %s in %s" "$slug.plymouth" "$theme_folder"
    fi
    # A kernel release names a folder of /lib/modules: never "." or "..", nor anything with a slash.
    if ! [[ $kernel =~ ^[A-Za-z0-9][A-Za-z0-9._+~-]*$ && -d /lib/modules/$kernel && ! -L /lib/modules/$kernel ]]; then
        fail not-a-kernel "Not an installed kernel: %s" "$kernel"
    fi
    # The work happens below /run, which the namespace covers.
    if ! [[ $output == /* && $output != /run/* && -d $output && ! -L $output ]]; then
        fail not-an-output-folder "Not an output folder (an absolute path outside /run): %s" "$output"
    fi
    [[ $disk_uuid == none || $disk_uuid =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] ||
        fail not-a-disk "Not a disk UUID: %s" "$disk_uuid"
    caller=${PKEXEC_UID:-$(id -u)}
    [[ $caller =~ ^[0-9]+$ ]] || fail not-a-user "Not a user id: %s" "$caller"
    [ "$(stat -c %u "$output")" = "$caller" ] || fail output-of-another-user "The output folder does not belong to the user who asked: %s" "$output"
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
# so that user can neither signal nor trace it.
as_user() {
    local account=$1
    shift
    setpriv --euid="$account" --egid="$(id -g -- "$account")" --clear-groups --inh-caps=-all --bounding-set=-all \
        --no-new-privs -- "$@"
}

# Copies the theme folder into COPY, which must not exist, with the rights of the user who asked, or of the folder's
# owner when root asked, and refuses a folder of anybody else. The folder is read through a read-only view of
# itself that follows no symbolic link: one swapped in for a folder while the copy runs ends the copy instead of
# leading it elsewhere. The copy lands on a tmpfs that holds the entries and bytes an initramfs may carry and no
# more, so a folder that grows while it is copied stops the copy too.
copy_theme() {
    local copy=$1 source=$work/theme-source owner reader stranger
    if ! { mkdir -m 0700 -- "$source" && mount --bind -- "$theme_folder" "$source" &&
        mount -o remount,bind,ro,nosymfollow,nosuid,nodev,noexec -- "$source"; }; then
        fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    fi
    [[ -d $source && ! -L $source ]] || fail not-a-theme-folder "Not a theme folder: %s" "$theme_folder"
    owner=$(stat -c %u -- "$source") || fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    reader=$caller
    [ "$reader" != 0 ] || reader=$owner
    [ "$owner" = "$reader" ] || fail theme-of-another-user "The theme folder does not belong to the user who asked: %s" "$theme_folder"
    stranger=$(find "$source/" -mindepth 1 \( \( ! -type f ! -type d \) -o ! -uid "$reader" \) -printf '%P\n' -quit)
    [ -z "$stranger" ] || fail stranger-in-theme "The theme folder holds something that is not a plain file of its user: %s" "$stranger"
    # A page a file for the rounding; the bytes themselves are counted once copied.
    local pages=$((max_theme_mebibytes * 256 + max_theme_entries))
    if ! { mkdir -m 0700 -- "$copy" &&
        mount -t tmpfs -o "size=$((pages * 4))k,nr_inodes=$((max_theme_entries + 1)),mode=0700,uid=$reader,gid=$(id -g -- "$reader")" \
            lumivane-test-boot-theme "$copy"; }; then
        fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    fi
    if ! as_user "$reader" cp -R --no-dereference --preserve=timestamps -- "$source/." "$copy/"; then
        [ "$(stat -f -c %d -- "$copy")" -gt 0 ] || fail too-many-entries "The theme folder holds more than %s entries." "$max_theme_entries"
        [ "$(stat -f -c %f -- "$copy")" -gt 64 ] ||
            fail too-many-bytes "The theme folder holds more than %s MiB." "$max_theme_mebibytes"
        fail cannot-copy "Cannot copy the theme folder %s" "$theme_folder"
    fi
    umount -- "$source"
    local bytes
    bytes=$(find "$copy/" -mindepth 1 -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum + 0 }')
    [ "$bytes" -le $((max_theme_mebibytes * 1024 * 1024)) ] ||
        fail too-many-bytes "The theme folder holds more than %s MiB." "$max_theme_mebibytes"
}

# Writes standard input to FILE below /etc, in this namespace's private layer of it. A link that the machine's /etc
# holds, at FILE or at a folder on the way, would lead the write out of that layer onto the real file system: such
# a folder is refused, such a file replaced.
write_etc_file() {
    local file=$1 folder=/etc part
    local rest=${file#/etc/}
    while [[ $rest == */* ]]; do
        part=${rest%%/*} rest=${rest#*/} folder=$folder/$part
        [ ! -L "$folder" ] || fail etc-link "%s is a symbolic link; Test Boot writes nothing through it." "$folder"
        [ -d "$folder" ] || mkdir -- "$folder" || fail cannot-make "Cannot make %s" "$folder"
    done
    [ ! -d "$file" ] || [ -L "$file" ] || fail etc-folder "%s is a folder." "$file"
    if ! { rm -f -- "$file" && (set -o noclobber && cat >"$file"); }; then fail cannot-write "Cannot write %s" "$file"; fi
}

cmd_build() {
    validate "$@"
    [ "$(id -u)" -eq 0 ] || fail needs-root "Building an initramfs needs root."
    local tool
    for tool in mkinitramfs unshare setpriv mount; do
        command -v "$tool" >/dev/null || fail tool-missing "%s is not installed." "$tool"
    done
    # The kernel ends every process of the namespace with this script's inner copy. Run from memory, the script's
    # text is where bash keeps the command string it was given.
    local self=(/bin/bash "$script_file")
    if [ -z "$script_file" ]; then self=(/bin/bash -c "$BASH_EXECUTION_STRING" "$0"); fi
    exec unshare --mount --propagation private --pid --fork --kill-child -- "${self[@]}" "${report_arguments[@]}" inside "$@"
}

cmd_inside() {
    validate "$@"
    # Nothing is made outside the namespace: its own /run holds the work, with room for mkinitramfs's tree of this
    # kernel's modules, the theme at its largest twice (copied, and in that tree) and the image.
    local work=/run/lumivane-test-boot
    if ! { mount -t tmpfs -o mode=0755,size=1g lumivane-test-boot /run &&
        mkdir -p "$work"/{etc,etc-work,themes,themes-work,build}; }; then
        fail cannot-mount-run "Cannot mount a private folder on /run"
    fi
    if ! { mount -t overlay lumivane-test-boot-etc -o "lowerdir=/etc,upperdir=$work/etc,workdir=$work/etc-work" /etc &&
        mount -t overlay lumivane-test-boot-themes \
            -o "lowerdir=$themes,upperdir=$work/themes,workdir=$work/themes-work" "$themes"; }; then
        fail cannot-cover "Cannot cover /etc and the themes folder with private layers."
    fi

    # The user may change the theme folder while this runs: what goes into the image is a copy that only root can
    # reach, checked once copied, with the descriptor root writes itself.
    local copy=$work/theme-copy descriptor=$work/theme-copy/$slug.plymouth fault name
    copy_theme "$copy"
    [[ -f $descriptor ]] || fail no-descriptor "No %s in %s" "$slug.plymouth" "$theme_folder"
    fault=$(own_descriptor_fault "$descriptor" "$themes/$slug" "$slug")
    [ -z "$fault" ] || fail not-lumivanes "The theme folder is not one Lumivane made: %s" "$fault"
    name=$(own_descriptor_fault "$descriptor" "$themes/$slug" "$slug" name)
    if ! { chown -R 0:0 -- "$copy" && find "$copy" -type d -exec chmod 0755 -- {} + &&
        find "$copy" -type f -exec chmod 0644 -- {} + && rm -f -- "$descriptor" &&
        write_own_descriptor "$descriptor" "$name" "$themes/$slug" "$slug" && mount -o remount,bind,ro -- "$copy"; }; then
        fail cannot-place "Cannot put the theme in place inside the namespace."
    fi
    # In place of an installed theme of that name, none of whose files is left.
    local theme=$themes/$slug
    if ! { rm -rf -- "$theme" && mkdir -- "$theme" && mount --bind -- "$copy" "$theme"; }; then
        fail cannot-place "Cannot put the theme in place inside the namespace."
    fi
    write_etc_file /etc/plymouth/plymouthd.conf < <(printf '[Daemon]\nTheme=%s\n' "$slug")
    # The machine's own disks are not in the virtual machine; the test disk alone is.
    if [ "$disk_uuid" = none ]; then
        write_etc_file /etc/crypttab </dev/null
    else
        write_etc_file /etc/crypttab < <(printf 'lumivane_test UUID=%s none luks,initramfs\n' "$disk_uuid")
    fi
    # Drivers for QEMU's display and disk whatever this machine needs itself, and no resume device to wait for.
    write_etc_file /etc/initramfs-tools/conf.d/zz-lumivane-test-boot < <(printf 'MODULES=most\nRESUME=none\n')

    say building "Building an initramfs of kernel %s with the theme \"%s\" as its boot splash…" "$kernel" "$slug"
    if ! TMPDIR=$work/build mkinitramfs -o "$work/initrd.img" "$kernel" 2>&1 | sed "s/^/$LOGTAG /"; then
        fail mkinitramfs-failed "mkinitramfs failed."
    fi
    [ -s "$work/initrd.img" ] || fail no-image "mkinitramfs wrote no image."
    chmod 0644 "$work/initrd.img"
    # Written by the user who asked: a link planted in their folder cannot make root write anywhere else.
    setpriv --reuid="$caller" --regid="$(stat -c %g "$output")" --clear-groups -- \
        cp -- "$work/initrd.img" "$output/initrd.img" || fail cannot-write-image "Cannot write the image into %s" "$output"
    say ready "The initramfs is ready: %s" "$output/initrd.img"
}

if [ "${1:-}" = --report ]; then
    [[ "${2:-}" =~ ^[A-Za-z0-9]{8,64}$ ]] || fail not-a-token "not a report token: %s" "${2:-}"
    report_tag="[test boot:$2]"
    report_arguments=(--report "$2")
    shift 2
fi
command=${1:-}
[ $# -gt 0 ] && shift
case $command in
build) cmd_build "$@" ;;
inside) cmd_inside "$@" ;;
*) fail unknown-command "Unknown command: %s" "${command:-none}" ;;
esac
