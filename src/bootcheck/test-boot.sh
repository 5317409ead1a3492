#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds an initramfs of this machine's kernel in which a theme folder is the boot splash, without installing the
# theme and without changing anything outside a private mount namespace. Lumivane runs it as root through pkexec,
# as the installed helper lumivane-test-boot or, from the build folder, as "bash -c TEXT lumivane-test-boot build …";
# it is never sourced.
#
#   test-boot.sh build THEME_FOLDER SLUG KERNEL OUTPUT_FOLDER DISK_UUID
#
# THEME_FOLDER holds SLUG.plymouth, made by Lumivane. KERNEL is a version with modules in /lib/modules. The image is
# written to OUTPUT_FOLDER/initrd.img, by the user who asked (PKEXEC_UID), so that nothing root writes lands in a
# folder a user controls. DISK_UUID is "none" or the UUID of a LUKS test disk that the image asks to unlock.
#
# Inside the namespace, private layers cover /etc (a plymouthd.conf naming the theme, a crypttab with the test disk
# alone, an initramfs-tools setting that takes every driver a virtual machine may need) and
# /usr/share/plymouth/themes (the theme under its slug); mkinitramfs works in a private tmpfs. All of it is gone
# with the namespace. Every line printed starts with "[test boot] "; the exit code is 0 only with the image written.
set -u
# A failing mkinitramfs is seen through the pipe that tags its lines.
set -o pipefail
readonly tag='[test boot]'
PATH=/usr/sbin:/usr/bin:/sbin:/bin

say() {
    echo "$tag $*"
}

fail() {
    say "ERROR: $*"
    exit 1
}

# The values come from an unprivileged caller: each is checked before use, and again inside the namespace.
validate() {
    [ $# -eq 5 ] || fail "build takes THEME_FOLDER SLUG KERNEL OUTPUT_FOLDER DISK_UUID"
    theme_folder=$1 slug=$2 kernel=$3 output=$4 disk_uuid=$5
    [[ $slug =~ ^[a-z0-9][a-z0-9-]*$ ]] || fail "Not a theme slug: $slug"
    if ! [[ $theme_folder == /* && -d $theme_folder && ! -L $theme_folder ]]; then
        fail "Not a theme folder: $theme_folder"
    fi
    if ! [[ -f $theme_folder/$slug.plymouth && ! -L $theme_folder/$slug.plymouth ]]; then
        fail "No $slug.plymouth in $theme_folder"
    fi
    if ! [[ $kernel =~ ^[A-Za-z0-9._+-]+$ && -d /lib/modules/$kernel ]]; then fail "Not an installed kernel: $kernel"; fi
    # The work happens below /run, which the namespace covers.
    if ! [[ $output == /* && $output != /run/* && -d $output && ! -L $output ]]; then
        fail "Not an output folder (an absolute path outside /run): $output"
    fi
    [[ $disk_uuid == none || $disk_uuid =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] ||
        fail "Not a disk UUID: $disk_uuid"
    caller=${PKEXEC_UID:-$(id -u)}
    [[ $caller =~ ^[0-9]+$ ]] || fail "Not a user id: $caller"
    # Root reads the theme folder and puts what it reads into an image its user may read: only the user's own
    # files and folders, and a descriptor that takes its pictures from nowhere else (Debian's hook copies ImageDir
    # too, whatever it names).
    [ "$(stat -c %u "$output")" = "$caller" ] || fail "The output folder does not belong to the user who asked: $output"
    local stranger
    stranger=$(find "$theme_folder" \( ! -type f ! -type d \) -o ! -uid "$caller" | head -n 1)
    [ -z "$stranger" ] || fail "The theme folder holds something that is not a plain file of its user: $stranger"
    check_descriptor "$theme_folder"
}

# Debian's hook copies the plugin that ModuleName names, with the libraries ldd finds for it, and the folder that
# ImageDir names: only Lumivane's own descriptor, for the script plugin and the installed place, is taken.
check_descriptor() {
    local descriptor=$1/$slug.plymouth installed="/usr/share/plymouth/themes/$slug"
    if ! { [ "$(grep -c '^ModuleName' "$descriptor")" -eq 1 ] &&
        [ "$(grep -c '^ImageDir' "$descriptor")" -le 1 ] &&
        [ "$(grep -c '^ScriptFile' "$descriptor")" -le 1 ] &&
        grep -qx "ModuleName=script" "$descriptor" &&
        grep -qx "ImageDir=$installed" "$descriptor" &&
        grep -qx "ScriptFile=$installed/$slug.script" "$descriptor"; }; then
        fail "$slug.plymouth is not a descriptor Lumivane wrote for $installed"
    fi
}

cmd_build() {
    validate "$@"
    [ "$(id -u)" -eq 0 ] || fail "Building an initramfs needs root."
    local tool
    for tool in mkinitramfs unshare setpriv mount; do
        command -v "$tool" >/dev/null || fail "$tool is not installed."
    done
    # The kernel ends every process of the namespace with this script's inner copy. Run from memory, the script's
    # text is where bash keeps the command string it was given.
    local self=(bash "$0")
    if [ -n "${BASH_EXECUTION_STRING:-}" ]; then self=(bash -c "$BASH_EXECUTION_STRING" "$0"); fi
    exec unshare --mount --propagation private --pid --fork --kill-child -- "${self[@]}" inside "$@"
}

cmd_inside() {
    validate "$@"
    # Nothing is made outside the namespace: its own /run holds the work.
    local work=/run/lumivane-test-boot
    if ! { mount -t tmpfs -o mode=0755 lumivane-test-boot /run && mkdir -p "$work"/{etc,etc-work,themes,themes-work,build}; }; then
        fail "Cannot mount a private folder on /run"
    fi
    if ! { mount -t overlay lumivane-test-boot-etc -o "lowerdir=/etc,upperdir=$work/etc,workdir=$work/etc-work" /etc &&
        mount -t overlay lumivane-test-boot-themes \
            -o "lowerdir=/usr/share/plymouth/themes,upperdir=$work/themes,workdir=$work/themes-work" \
            /usr/share/plymouth/themes; }; then
        fail "Cannot cover /etc and the themes folder with private layers."
    fi

    # The user may change the theme folder while this runs: it is read with the user's rights, into a folder only
    # root can reach, and that copy is checked and built into the image. The reader's real user stays root, so
    # the user can neither signal nor trace it.
    local copy=$work/theme-copy
    if ! { mkdir -m 0700 -- "$copy" && chown -- "$caller:$(id -g -- "$caller")" "$copy" &&
        (cd -- "$copy" && setpriv --euid="$caller" --egid="$(id -g -- "$caller")" --clear-groups --inh-caps=-all \
            --bounding-set=-all --no-new-privs -- cp -R --no-dereference --preserve=timestamps -- "$theme_folder/." .); }; then
        fail "Cannot copy the theme folder $theme_folder"
    fi
    local stranger
    stranger=$(find "$copy/" -mindepth 1 ! -type f ! -type d -printf '%P\n' -quit)
    [ -z "$stranger" ] || fail "The theme folder holds something that is not a plain file of its user: $stranger"
    [[ -f $copy/$slug.plymouth ]] || fail "No $slug.plymouth in $theme_folder"
    check_descriptor "$copy"
    # A fresh copy, owned by root with the modes of an installed theme, with nothing of an installed theme of that
    # name left.
    local theme=/usr/share/plymouth/themes/$slug
    if ! { chown -R 0:0 -- "$copy" && find "$copy" -type d -exec chmod 0755 -- {} + &&
        find "$copy" -type f -exec chmod 0644 -- {} + && rm -rf -- "$theme" && mkdir -- "$theme" &&
        cp -R --preserve=mode,timestamps -- "$copy"/. "$theme"/; }; then
        fail "Cannot put the theme in place inside the namespace."
    fi
    if ! { mkdir -p /etc/plymouth && printf '[Daemon]\nTheme=%s\n' "$slug" >/etc/plymouth/plymouthd.conf; }; then
        fail "Cannot write plymouthd.conf"
    fi
    # The machine's own disks are not in the virtual machine; the test disk alone is.
    if [ "$disk_uuid" = none ]; then
        : >/etc/crypttab
    else
        printf 'lumivane_test UUID=%s none luks,initramfs\n' "$disk_uuid" >/etc/crypttab
    fi
    # Drivers for QEMU's display and disk whatever this machine needs itself, and no resume device to wait for.
    if ! { mkdir -p /etc/initramfs-tools/conf.d &&
        printf 'MODULES=most\nRESUME=none\n' >/etc/initramfs-tools/conf.d/zz-lumivane-test-boot; }; then
        fail "Cannot write the initramfs settings."
    fi

    say "Building an initramfs of kernel $kernel with the theme \"$slug\" as its boot splash…"
    if ! TMPDIR=$work/build mkinitramfs -o "$work/initrd.img" "$kernel" 2>&1 | sed "s/^/$tag /"; then
        fail "mkinitramfs failed."
    fi
    [ -s "$work/initrd.img" ] || fail "mkinitramfs wrote no image."
    chmod 0644 "$work/initrd.img"
    # Written by the user who asked: a link planted in their folder cannot make root write anywhere else.
    setpriv --reuid="$caller" --regid="$(stat -c %g "$output")" --clear-groups -- \
        cp -- "$work/initrd.img" "$output/initrd.img" || fail "Cannot write the image into $output"
    say "The initramfs is ready: $output/initrd.img"
}

command=${1:-}
[ $# -gt 0 ] && shift
case $command in
build) cmd_build "$@" ;;
inside) cmd_inside "$@" ;;
*) fail "Unknown command: ${command:-none}" ;;
esac
