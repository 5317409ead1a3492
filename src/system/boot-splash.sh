#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Changes the boot splash as root. Lumivane runs it as "pkexec HELPER [--report TOKEN] COMMAND ARGUMENT…" where it
# is installed as a helper of its own, and otherwise as "pkexec /bin/bash -c TEXT lumivane-boot-splash [--report
# TOKEN] COMMAND ARGUMENT…" with this text from its memory; it is never sourced. It works only in Plymouth's themes
# folder, /usr/share/plymouth/themes (THEMES below): no caller chooses where root writes.
#
#   install SLUG SOURCE
#       Puts a copy of the theme in the folder SOURCE at THEMES/SLUG, whole (nothing of an earlier copy stays),
#       makes it the default theme, rebuilds the initramfs and makes sure that the kernel command line carries
#       "splash". SOURCE is read with the rights of the user who asked (PKEXEC_UID; the folder's owner when that is
#       root), must be that user's own folder, and no link in it is followed. Only the theme's script, its manifest
#       and the pictures the manifest names are installed, as root's, 0644 and 0755; the descriptor is written here,
#       from the name in SOURCE's descriptor once it has been checked. An earlier THEMES/SLUG is replaced only when
#       Lumivane installed it.
#   restore THEME
#       Makes the installed theme THEMES/THEME the default again and rebuilds the initramfs.
#   default THEME
#       The same for Installed Themes' Make Default.
#   remove THEME
#       Removes THEMES/THEME, but only a real folder that Lumivane installed, never the default theme, and never
#       through a symbolic link.
#
# One change of the boot splash runs at a time: every command holds a lock for its whole run, and first clears
# away what a run that was killed left in THEMES. A run waits for the lock a bounded time, then says who holds it.
#
# Every line it prints starts with "[install] ", in English; a warning goes on with "WARNING: ", a failure with
# "ERROR: ". Each step that could not be done is named once more at the end on a line "[install] Still to do: WHAT
# IS MISSING: WHAT TO DO"; only a run without such a line ends with "… finished successfully.".
#
# With --report TOKEN (letters and digits) every message of its own goes out instead as one tagged line, for the
# program to word in its user's language:
#
#   [install:TOKEN] KIND CODE<TAB>ENGLISH<TAB>VALUE<TAB>VALUE…
#
# KIND is "info", "warning", "error" or "still-to-do" (a step named at the end); CODE names the message, in lower
# case letters, digits and "-", and stays the same across versions; ENGLISH is the whole message as it reads without
# a token, for a program that does not know CODE; then each of its values, in the order of its text, a field of its
# own, so that values keep their blanks and "%". A value that is a reason, why something could not be done, is one
# field too, for the program to word in its turn: a unit separator (0x1f) before its code, its English and each of
# its values. No field holds any other control character (each one is sent as "?"): a tab could only be the next
# field, and a line break could not start a line of ours. The tag is the
# caller's own, which no path, name or tool output printed here can know in advance. What the tools run here print
# stays as they print it. Exit code 0 when the run got to its end, 2 for arguments it does not take, 130/143 when
# interrupted, otherwise the code of the step that failed.
set -euo pipefail
umask 022
# pkexec starts its program in root's home, which the user whose rights read the theme folder may not enter; and
# nothing of the caller's environment decides which programs run here.
cd /
export PATH=/usr/sbin:/usr/bin:/sbin:/bin

LOGTAG='[install]'
readonly warning_prefix='WARNING: ' error_prefix='ERROR: '
report_tag=""
readonly themes_folder=/usr/share/plymouth/themes
CONF=/etc/plymouth/plymouthd.conf
still_to_do=()
# The same steps as the fields of their tagged lines.
still_to_do_fields=()
# The command that rebuilt the initramfs, once it has; the steps after it name it in what is still to do.
rebuild_command=""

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

# CODE FORMAT VALUE…, as for tell: why something cannot be done, printed for a message to take as a value. It is
# one field of the message's tagged line: a unit separator (0x1f) before its code, its English and each value.
reason() {
    local code=$1 format=$2 text field line
    shift 2
    # shellcheck disable=SC2059 # as in tell
    printf -v text -- "$format" "$@"
    line=$'\x1f'"$code"
    for field in "$text" "$@"; do line+=$'\x1f'"$(printable "$field")"; done
    printf '%s\n' "$line"
}

say() {
    tell info "$@"
}

warn() {
    tell warning "$@"
}

error() {
    tell error "$@"
}

# CODE FORMAT VALUE…, as for tell: a step that could not be done, named again at the end (finish).
to_do() {
    local code=$1 format=$2 text field line
    shift 2
    # shellcheck disable=SC2059 # as in tell
    printf -v text -- "$format" "$@"
    line="$code"
    for field in "$text" "$@"; do line+=$'\t'"$(printable "$field")"; done
    still_to_do+=("$text")
    still_to_do_fields+=("$line")
}

# Every argument is one line of printable text: a line break in a path could otherwise pass for a line of ours.
refuse_control_characters() {
    local argument LC_ALL=C
    for argument in "$@"; do
        if [[ "$argument" == *[[:cntrl:]]* ]]; then refuse control-characters "an argument holds control characters"; fi
    done
}

refuse() {
    error "$@"
    exit 2
}

# True when ARGUMENT (or ARGUMENT=…) is one of the words of the command line, as Plymouth reads it.
has_argument() {
    local - word
    set -f
    for word in $1; do
        if [ "$word" = "$2" ] || [ "${word%%=*}" = "$2" ]; then
            return 0
        fi
    done
    return 1
}

# Plymouth shows its splash for "splash" or Red Hat's "rhgb" on the kernel command line, and never with "nosplash".
shows_splash() {
    ! has_argument "$1" nosplash && { has_argument "$1" splash || has_argument "$1" rhgb; }
}

# Configuration files are changed by writing the whole new text next to the old one and renaming it over it, so
# that a file is never left half written. A link is left alone: the file behind it belongs to whoever made it.
# Prints the new copy's name. An empty file gets EMPTY_TEXT instead (sed runs no command on a file without lines).
edited_copy() {
    local file=$1 program=$2 empty_text=${3:-} copy="$1.lumivane-new"
    [ ! -L "$file" ] || return 1
    if [ -s "$file" ]; then
        sed -E -e "$program" -- "$file" >"$copy"
    else
        printf '%s' "${empty_text:+$empty_text$'\n'}" >"$copy"
    fi
    # shellcheck disable=SC2181 # one check for the three steps that make the copy
    if [ $? -ne 0 ] || ! chmod --reference="$file" -- "$copy" || ! chown --reference="$file" -- "$copy"; then
        rm -f -- "$copy"
        return 1
    fi
    printf '%s\n' "$copy"
}

commit_copy() {
    mv -f -- "$2" "$1"
}

discard_copy() {
    rm -f -- "$1"
}

# The last line matching PATTERN over the FILES in their order: the assignment that wins when they are sourced one
# after the other. Prints "LINE-NUMBER FILE", or nothing when no file has such a line.
last_assignment() {
    local pattern=$1 file found winner=""
    shift
    for file in "$@"; do
        found=$(grep -n -E -- "$pattern" "$file" | tail -n 1 | cut -d: -f1)
        if [ -n "$found" ]; then winner="$found $file"; fi
    done
    if [ -n "$winner" ]; then printf '%s\n' "$winner"; fi
}

# --- The default theme ---

theme_in_configuration() {
    [ -f "$CONF" ] || return 0
    awk -F= '
        /^[[:space:]]*\[/ { daemon = ($0 ~ /^[[:space:]]*\[Daemon\][[:space:]]*$/); next }
        daemon && $1 ~ /^[[:space:]]*Theme[[:space:]]*$/ { theme = $2; gsub(/^[[:space:]]+|[[:space:]]+$/, "", theme) }
        END { print theme }' "$CONF"
}

current_default_theme() {
    if command -v plymouth-set-default-theme >/dev/null 2>&1; then
        plymouth-set-default-theme 2>/dev/null || true
    else
        theme_in_configuration
    fi
}

# Plymouth draws a theme with the plugin its descriptor names; without that plugin the theme cannot show at all,
# and Debian's initramfs hook leaves Plymouth out of the image.
check_splash_plugin() {
    local descriptor=$1 module folder
    module=$(single_value "$descriptor" ModuleName) || return 0
    if ! command -v plymouth >/dev/null 2>&1; then
        warn no-plymouth "Plymouth is not installed, so no theme can show at boot."
        to_do install-plymouth "Plymouth is not installed: install the package plymouth, then install the theme again"
        return 0
    fi
    folder=$(plugin_folder || true)
    if [ -n "$folder" ] && [ ! -f "$folder/$module.so" ]; then
        warn no-plugin "Plymouth's %s plugin (%s) is not installed, so the theme cannot show at boot." "$module" "$folder/$module.so"
        to_do install-plugin "Plymouth's %s plugin is missing: install the package that has %s (plymouth on most systems), then rebuild the initramfs" "$module" "$module.so"
    fi
}

uses_plymouth_alternatives() {
    command -v update-alternatives >/dev/null 2>&1 && update-alternatives --query default.plymouth >/dev/null 2>&1
}

# MODE is "install" (the descriptor is also registered as the default.plymouth alternative) or "restore".
select_default_theme() {
    local mode=$1 theme=$2 descriptor=$3 themes=$4 now
    say selecting-default "Selecting default Plymouth theme…"
    # Only where the distribution's Plymouth uses the default.plymouth alternatives (Ubuntu's does, Debian's and
    # Fedora's do not): a group made here would outlive the theme.
    if uses_plymouth_alternatives; then
        if [ "$mode" = install ]; then
            update-alternatives --install "$themes/default.plymouth" default.plymouth "$descriptor" 100 || true
            update-alternatives --set default.plymouth "$descriptor" || true
        else
            update-alternatives --set default.plymouth "$descriptor" >/dev/null 2>&1 || true
        fi
    fi
    if command -v plymouth-set-default-theme >/dev/null 2>&1; then
        plymouth-set-default-theme "$theme" || true
    else
        # What plymouth-set-default-theme itself does: drop every Theme= line, then name the theme right below
        # [Daemon], adding that section when there is none.
        say writing-theme-line "plymouth-set-default-theme not found; writing Theme=%s into %s" "$theme" "$CONF"
        mkdir -p /etc/plymouth
        grep -q '^\[Daemon\]' "$CONF" 2>/dev/null || echo '[Daemon]' >>"$CONF"
        sed -i -e '/^Theme[[:blank:]]*=/d' -e "s/^\[Daemon\]/&\nTheme=$theme/" "$CONF"
    fi
    check_splash_plugin "$descriptor"
    now=$(current_default_theme)
    if [ "$now" != "$theme" ]; then
        if [ -n "$now" ]; then
            warn default-unchanged "The default Plymouth theme is still %s, not %s." "$now" "$theme"
        else
            warn default-unset "The default Plymouth theme is still unset, not %s." "$theme"
        fi
        to_do set-default "%s is not the default theme: run \"sudo plymouth-set-default-theme %s\", then rebuild the initramfs" "$theme" "$theme"
    fi
}

# --- The initramfs ---

mkinitcpio_files=()

collect_mkinitcpio_files() {
    local file
    mkinitcpio_files=(/etc/mkinitcpio.conf)
    for file in /etc/mkinitcpio.conf.d/*.conf; do
        if [ -f "$file" ]; then mkinitcpio_files+=("$file"); fi
    done
}

# The hooks mkinitcpio will run: it sources its configuration files in order, as here, in a subshell. With two
# arguments, the second file is read in place of the first.
mkinitcpio_hooks() {
    local original=${1:-} replacement=${2:-}
    (
        set +eu
        HOOKS=()
        for file in "${mkinitcpio_files[@]}"; do
            if [ "$file" = "$original" ]; then file=$replacement; fi
            # shellcheck disable=SC1090
            . "$file" </dev/null >/dev/null 2>&1
        done
        printf '%s\n' "${HOOKS[*]}"
    )
}

# Without the plymouth hook the image mkinitcpio builds carries no splash and no themed password prompt. It goes
# right after "systemd", or else after "udev" (or "base"), before any hook that may ask for a disk's password.
ensure_mkinitcpio_hook() {
    local hooks anchor winner="" number="" copy
    if [ ! -f /etc/mkinitcpio.conf ]; then
        warn no-mkinitcpio-conf "/etc/mkinitcpio.conf not found, so whether mkinitcpio's HOOKS include plymouth is not known."
        to_do check-mkinitcpio-hook "mkinitcpio's HOOKS may lack plymouth: add plymouth to HOOKS after base udev (or systemd) in its configuration, then run \"sudo mkinitcpio -P\""
        return 1
    fi
    collect_mkinitcpio_files
    hooks=$(mkinitcpio_hooks)
    if has_argument "$hooks" plymouth || has_argument "$hooks" sd-plymouth; then
        say mkinitcpio-hook-present "mkinitcpio's HOOKS include plymouth"
        return 0
    fi
    for anchor in systemd udev base ""; do
        if [ -z "$anchor" ] || has_argument "$hooks" "$anchor"; then break; fi
    done
    read -r number winner < <(last_assignment '^[[:space:]]*HOOKS=' "${mkinitcpio_files[@]}") || true
    if [ -n "$anchor" ] && [ -n "$winner" ] &&
        copy=$(edited_copy "$winner" "${number}s/(^|[[:space:](\"'])$anchor([[:space:])\"']|\$)/\\1$anchor plymouth\\2/"); then
        if has_argument "$(mkinitcpio_hooks "$winner" "$copy")" plymouth; then
            commit_copy "$winner" "$copy"
            if has_argument "$(mkinitcpio_hooks)" plymouth; then
                say mkinitcpio-hook-added "Added plymouth to mkinitcpio's HOOKS after %s in %s" "$anchor" "$winner"
                return 0
            fi
        else
            discard_copy "$copy"
        fi
    fi
    warn mkinitcpio-hook-missing "mkinitcpio's HOOKS lack plymouth, and it could not be added, so the initramfs carries no splash."
    to_do add-mkinitcpio-hook "mkinitcpio's HOOKS lack plymouth: add plymouth to HOOKS after base udev (or systemd) in %s, then run \"sudo mkinitcpio -P\"" "${winner:-/etc/mkinitcpio.conf}"
    return 1
}

# Every initramfs image the boot loaders here may start, as "TIME PATH" lines (TIME in seconds, with fractions):
# initramfs-tools' and dracut's in /boot, mkinitcpio's named after the kernel package, kernel-install's below the
# machine id. Backups and packaging leftovers are not images anything boots.
initramfs_images() {
    local folder
    for folder in /boot /efi /boot/efi; do
        if [ -d "$folder" ] && [ ! -L "$folder" ]; then
            find "$folder" -maxdepth 3 -type f \( -name 'initrd.img-*' -o -name 'initramfs-*.img' -o -name 'initrd-*' -o -name initrd \) \
                ! -name '*.bak' ! -name '*.old' ! -name '*.dpkg-*' -printf '%T@ %p\n' 2>/dev/null || true
        fi
    done | sort -u -k2
}

# The newest installed kernel: the one the boot loader starts by default, and the one whose image the rebuild tools
# write first. Versions compare as "sort -V" orders them; prints nothing when there is no kernel.
newest_kernel() {
    local file versions=()
    for file in /boot/vmlinuz-* /boot/vmlinux-* /usr/lib/modules/*/vmlinuz; do
        [ -f "$file" ] || continue
        case "$file" in
        /usr/lib/modules/*)
            file=${file%/vmlinuz}
            versions+=("${file##*/}")
            ;;
        *) versions+=("${file#/boot/vmlinu[xz]-}") ;;
        esac
    done
    if [ ${#versions[@]} -gt 0 ]; then printf '%s\n' "${versions[@]}" | sort -V | tail -n 1; fi
}

# The places the usual tools put the image of KERNEL: Debian's update-initramfs, dracut, mkinitcpio (named after the
# kernel package) and kernel-install (below the machine id).
kernel_initramfs_candidates() {
    local kernel=$1 package machine_id folder
    printf '%s\n' "/boot/initrd.img-$kernel" "/boot/initramfs-$kernel.img" "/boot/initrd-$kernel"
    package=$(cat "/usr/lib/modules/$kernel/pkgbase" 2>/dev/null || true)
    if [ -n "$package" ]; then printf '%s\n' "/boot/initramfs-$package.img"; fi
    machine_id=$(cat /etc/machine-id 2>/dev/null || true)
    if [ -n "$machine_id" ]; then
        for folder in /boot /efi /boot/efi; do printf '%s\n' "$folder/$machine_id/$kernel/initrd"; done
    fi
}

# The paths, as a lister prints them, that an image must hold for the theme of DESCRIPTOR to show: the descriptor,
# its script where it has one, and the splash plugin it names.
theme_files_in_image() {
    local descriptor=$1 module script folder
    printf '%s\n' "${descriptor#/}"
    module=$(single_value "$descriptor" ModuleName || true)
    script=$(single_value "$descriptor" ScriptFile || true)
    if [ "$module" = script ] && [ -n "$script" ]; then printf '%s\n' "${script#/}"; fi
    folder=$(plugin_folder || true)
    if [ -n "$module" ] && [ -n "$folder" ]; then printf '%s\n' "${folder#/}/$module.so"; fi
}

# The lister of the tool that built the images comes first.
initramfs_lister() {
    local preferred candidate
    case "$rebuild_command" in
    update-initramfs* | mkinitramfs*) preferred=lsinitramfs ;;
    mkinitcpio*) preferred=lsinitcpio ;;
    *) preferred=lsinitrd ;;
    esac
    for candidate in "$preferred" lsinitramfs lsinitrd lsinitcpio; do
        if command -v "$candidate" >/dev/null 2>&1; then
            printf '%s\n' "$candidate"
            return 0
        fi
    done
    return 1
}

# Checks what the next boot starts with, against BEFORE (initramfs_images before the rebuild): the image of every
# kernel the rebuild wrote, and above all the newest kernel's, must hold the theme of DESCRIPTOR. An image whose time
# did not change was not rebuilt, and whatever it carries is the earlier splash.
check_next_boot() {
    local descriptor=$1 before=$2 time image newest candidate lister listing missing wanted
    local rebuilt=() newest_rebuilt=no wanted_files=()
    while read -r time image; do
        if [ -n "$image" ] && ! grep -qxF -- "$time $image" <<<"$before"; then rebuilt+=("$image"); fi
    done < <(initramfs_images)
    newest=$(newest_kernel)
    if [ ${#rebuilt[@]} -eq 0 ]; then
        if [ -n "$newest" ]; then
            warn no-image-written-for "%s wrote no initramfs image (the newest kernel is %s), so the next boot shows the earlier splash." "$rebuild_command" "$newest"
            to_do rebuild-image-for "no initramfs was rebuilt: run \"sudo %s\" and make sure it writes the image of the kernel that boots next (%s)" "$rebuild_command" "$newest"
        else
            warn no-image-written "%s wrote no initramfs image, so the next boot shows the earlier splash." "$rebuild_command"
            to_do rebuild-image "no initramfs was rebuilt: run \"sudo %s\" and make sure it writes the image of the kernel that boots next" "$rebuild_command"
        fi
        return 0
    fi
    if [ -n "$newest" ]; then
        while read -r candidate; do
            for image in "${rebuilt[@]}"; do
                if [ "$image" = "$candidate" ]; then newest_rebuilt=yes; fi
            done
        done < <(kernel_initramfs_candidates "$newest")
        if [ "$newest_rebuilt" = no ]; then
            warn newest-not-rebuilt "The initramfs of the newest kernel (%s), which the boot loader starts by default, was not rebuilt." "$newest"
            to_do rebuild-newest "the initramfs of kernel %s, which boots next, still shows the earlier splash: run \"sudo update-initramfs -c -k %s\" (or your distribution's tool for that kernel)" "$newest" "$newest"
        fi
    fi
    lister=$(initramfs_lister) || return 0
    mapfile -t wanted_files < <(theme_files_in_image "$descriptor")
    for image in "${rebuilt[@]}"; do
        if ! listing=$("$lister" "$image" 2>/dev/null); then
            warn image-unreadable "%s could not read %s, so whether it carries the theme is not known." "$lister" "$image"
            to_do check-image "%s could not be checked: run \"%s %s\" and look for %s" "$image" "$lister" "$image" "${descriptor#/}"
            continue
        fi
        missing=()
        for wanted in "${wanted_files[@]}"; do
            # Listers print one path a line, some after "ls -l"-like columns, some with a leading "./".
            if ! awk -v wanted="$wanted" '{ path = $NF; sub(/^\.?\//, "", path) } path == wanted { found = 1 }
                    END { exit !found }' <<<"$listing"; then
                missing+=("/$wanted")
            fi
        done
        if [ ${#missing[@]} -eq 0 ]; then
            say image-carries-theme "Checked with %s: %s carries the theme." "$lister" "$image"
        else
            warn image-lacks-theme "%s does not carry the theme (checked with %s: it lacks %s), so the splash cannot show when it boots." "$image" "$lister" "${missing[*]}"
            to_do image-without-theme "the initramfs %s does not carry the theme: make sure Plymouth's initramfs support is installed (package plymouth), then run \"sudo %s\"" "$image" "$rebuild_command"
        fi
    done
}

# Rebuilds with the first tool the system has, and returns the tool's exit code when it fails (the callers decide
# what that undoes). Then checks what the next boot starts with (check_next_boot) for the theme of DESCRIPTOR.
rebuild_initramfs() {
    local descriptor=$1 complete=yes before kernel
    say rebuilding "Rebuilding initramfs…"
    rebuild_command=""
    before=$(initramfs_images)
    if command -v update-initramfs >/dev/null 2>&1; then
        say using-tool "Using %s" "update-initramfs -u"
        rebuild_command="update-initramfs -u"
        update-initramfs -u || return
    elif command -v mkinitcpio >/dev/null 2>&1; then
        ensure_mkinitcpio_hook || complete=no
        say using-tool "Using %s" "mkinitcpio -P"
        rebuild_command="mkinitcpio -P"
        mkinitcpio -P || return
    elif command -v dracut >/dev/null 2>&1; then
        say using-tool "Using %s" "dracut -f"
        rebuild_command="dracut -f"
        dracut -f || return
    elif command -v mkinitramfs >/dev/null 2>&1; then
        # Built for the kernel that boots next, not the one running.
        kernel=$(newest_kernel)
        kernel=${kernel:-$(uname -r)}
        say using-mkinitramfs "Using mkinitramfs (kernel=%s)" "$kernel"
        rebuild_command="mkinitramfs -o /boot/initrd.img-$kernel $kernel"
        mkinitramfs -o "/boot/initrd.img-$kernel" "$kernel" || return
    elif command -v mkinitrd >/dev/null 2>&1; then
        say using-tool "Using %s" mkinitrd
        rebuild_command=mkinitrd
        mkinitrd || return
    else
        warn no-initramfs-tool "No initramfs tool found; please rebuild initramfs manually."
        to_do rebuild-initramfs "the initramfs was not rebuilt, so it still shows the earlier splash: rebuild it with your distribution's initramfs tool"
        return 0
    fi
    # Where mkinitcpio lacks the hook, the image is known not to carry the theme, and that is already to do.
    if [ "$complete" = yes ]; then check_next_boot "$descriptor" "$before"; fi
}

# --- The kernel command line: GRUB ---

grub_files=()

# As grub-mkconfig reads them: the defaults, then every grub.d/*.cfg in order, each overriding the ones before.
collect_grub_files() {
    local file
    grub_files=(/etc/default/grub)
    for file in /etc/default/grub.d/*.cfg; do
        if [ -f "$file" ]; then grub_files+=("$file"); fi
    done
}

# The command line of GRUB's normal boot entries as grub-mkconfig builds it: it sources the files above, as root,
# and joins GRUB_CMDLINE_LINUX and GRUB_CMDLINE_LINUX_DEFAULT. Done the same way here, in a subshell; with two
# arguments, the second file is read in place of the first.
grub_command_line() {
    local original=${1:-} replacement=${2:-}
    (
        set +eu
        GRUB_CMDLINE_LINUX=
        GRUB_CMDLINE_LINUX_DEFAULT=
        for file in "${grub_files[@]}"; do
            if [ "$file" = "$original" ]; then file=$replacement; fi
            # shellcheck disable=SC1090
            . "$file" </dev/null >/dev/null 2>&1
        done
        printf '%s %s\n' "$GRUB_CMDLINE_LINUX" "$GRUB_CMDLINE_LINUX_DEFAULT"
    )
}

readonly grub_assignment='^[[:space:]]*(export[[:space:]]+)?GRUB_CMDLINE_LINUX(_DEFAULT)?='
readonly default_assignment='^[[:space:]]*(export[[:space:]]+)?GRUB_CMDLINE_LINUX_DEFAULT='

# Turns every "nosplash" on the command-line lines of the GRUB files into "splash". True when none is left.
replace_grub_nosplash() {
    local file copy program="/$grub_assignment/{:again; s/(^|[[:space:]\"'=])nosplash([[:space:]\"']|\$)/\\1splash\\2/; t again; }"
    for file in "${grub_files[@]}"; do
        grep -E "$grub_assignment" -- "$file" | grep -q -E "(^|[[:space:]\"'=])nosplash([[:space:]\"']|\$)" || continue
        if copy=$(edited_copy "$file" "$program"); then
            commit_copy "$file" "$copy"
            say nosplash-replaced "Replaced 'nosplash' with 'splash' in %s" "$file"
        fi
    done
    ! has_argument "$(grub_command_line)" nosplash
}

# Adds "splash" inside whatever quoting the GRUB_CMDLINE_LINUX_DEFAULT that wins uses, or adds that line when no
# file sets it. The change is kept only when the command line read back through the files carries "splash".
add_grub_splash() {
    local winner="" number="" line program empty_text="" copy
    read -r number winner < <(last_assignment "$default_assignment" "${grub_files[@]}") || true
    if [ -z "$winner" ]; then
        winner=/etc/default/grub
        program="\$a GRUB_CMDLINE_LINUX_DEFAULT=\"splash\""
        empty_text='GRUB_CMDLINE_LINUX_DEFAULT="splash"'
    else
        line=$(sed -n "${number}p" -- "$winner")
        case "${line#*GRUB_CMDLINE_LINUX_DEFAULT=}" in
        \"*) program="${number}s/^([^=]*=\"[^\"]*)\"/\\1 splash\"/" ;;
        \'*) program="${number}s/^([^=]*='[^']*)'/\\1 splash'/" ;;
        *) program="${number}s/^([^=]*=)([^[:space:]\"'#;\\\\]*)/\\1\"\\2 splash\"/" ;;
        esac
    fi
    copy=$(edited_copy "$winner" "$program" "$empty_text") || return 1
    if ! shows_splash "$(grub_command_line "$winner" "$copy")"; then
        discard_copy "$copy"
        return 1
    fi
    commit_copy "$winner" "$copy"
    shows_splash "$(grub_command_line)" || return 1
    if [ -z "$number" ]; then
        say grub-line-added "Added GRUB_CMDLINE_LINUX_DEFAULT=\"splash\" to /etc/default/grub"
    elif [ "$winner" = /etc/default/grub ]; then
        say grub-splash-added "Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT"
    else
        say grub-splash-added-in "Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT in %s, which overrides /etc/default/grub" "$winner"
    fi
}

# The "args=" lines of every kernel grubby knows, one a line.
grubby_arguments() {
    grubby --info=ALL 2>/dev/null | grep '^args=' || true
}

# grubby changes the boot entries themselves. Read back: every kernel it lists must boot with the splash.
run_grubby() {
    local arguments status=0
    local -r with_splash='(^args="|[[:space:]])(splash|rhgb)([=[:space:]"]|$)'
    local -r with_nosplash='(^args="|[[:space:]])nosplash([=[:space:]"]|$)'
    say running "Running %s" "grubby --update-kernel=ALL --args=splash"
    grubby --update-kernel=ALL --args=splash || status=$?
    arguments=$(grubby_arguments)
    if [ "$status" -eq 0 ] && grep -q -E "$with_nosplash" <<<"$arguments"; then
        say running "Running %s" "grubby --update-kernel=ALL --remove-args=nosplash"
        grubby --update-kernel=ALL --remove-args=nosplash || status=$?
        arguments=$(grubby_arguments)
    fi
    if [ "$status" -eq 0 ] && [ -n "$arguments" ] && ! grep -v -q -E "$with_splash" <<<"$arguments" &&
        ! grep -q -E "$with_nosplash" <<<"$arguments"; then
        say grubby-done "Every kernel grubby lists now boots with 'splash'."
        return 0
    fi
    warn grubby-incomplete "grubby did not put 'splash' on every kernel's command line."
    to_do run-grubby "the boot entries may lack 'splash': run \"sudo grubby --update-kernel=ALL --args=splash\""
}

# The configuration grub-mkconfig writes: the one that exists, the tool's own folder first.
grub_configuration() {
    local candidate
    for candidate in "$@"; do
        if [ -f "$candidate" ]; then
            printf '%s\n' "$candidate"
            return 0
        fi
    done
    return 1
}

# CHANGED is "yes" when the defaults were just changed: then a configuration that is not regenerated boots
# without "splash".
regenerate_grub() {
    local changed=$1 tool="" configuration status=0
    if command -v grubby >/dev/null 2>&1; then
        run_grubby
        return 0
    elif command -v update-grub >/dev/null 2>&1; then
        say running "Running %s" update-grub
        update-grub || status=$?
        tool=update-grub
    elif command -v grub-mkconfig >/dev/null 2>&1 || command -v grub2-mkconfig >/dev/null 2>&1; then
        if command -v grub-mkconfig >/dev/null 2>&1; then
            tool=grub-mkconfig
            configuration=$(grub_configuration /boot/grub/grub.cfg /boot/grub2/grub.cfg) || configuration=""
        else
            tool=grub2-mkconfig
            configuration=$(grub_configuration /boot/grub2/grub.cfg /boot/grub/grub.cfg) || configuration=""
        fi
        if [ -z "$configuration" ]; then
            warn no-grub-configuration "No GRUB configuration found in /boot/grub or /boot/grub2; please update your bootloader manually."
            if [ "$changed" = yes ]; then
                to_do regenerate-grub-into "GRUB's configuration was not regenerated: run \"sudo %s -o\" with the grub.cfg your machine boots from" "$tool"
            fi
            return 0
        fi
        say running "Running %s" "$tool -o $configuration"
        "$tool" -o "$configuration" || status=$?
        tool="$tool -o $configuration"
    else
        warn no-grub-tool "No GRUB regeneration tool found; please update your bootloader manually."
        if [ "$changed" = yes ]; then
            to_do regenerate-grub "GRUB's configuration was not regenerated, so it boots without 'splash': regenerate it with your distribution's tool (update-grub or grub-mkconfig)"
        fi
        return 0
    fi
    if [ "$status" -ne 0 ]; then
        warn tool-failed "%s failed (exit code %s)." "$tool" "$status"
        if [ "$changed" = yes ]; then
            to_do rerun-grub-tool "GRUB's configuration was not regenerated, so it boots without 'splash': run \"sudo %s\"" "$tool"
        fi
    fi
}

ensure_grub_splash() {
    local changed=no line
    collect_grub_files
    # Read once per change: the defaults may run programs (Debian's asks lsb_release for the distributor).
    line=$(grub_command_line)
    if shows_splash "$line"; then
        if has_argument "$line" splash; then
            say splash-present "'splash' already present"
        else
            say rhgb-present "'rhgb' already present; Plymouth takes it as 'splash'"
        fi
    else
        if has_argument "$line" nosplash; then
            replace_grub_nosplash && changed=yes
            line=$(grub_command_line)
        fi
        if ! shows_splash "$line" && ! has_argument "$line" nosplash; then
            add_grub_splash && changed=yes
            line=$(grub_command_line)
        fi
        if ! shows_splash "$line"; then
            warn grub-splash-not-added "Could not put 'splash' on GRUB's kernel command line."
            to_do add-grub-splash "GRUB's kernel command line lacks 'splash': add splash to GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub (or the grub.d file that overrides it), then run \"sudo update-grub\""
        fi
    fi
    regenerate_grub "$changed"
}

# --- The kernel command line: systemd-boot ---

# Type 1 entries of this installation. An entry named after another machine id belongs to another system on the
# same disk and is left alone.
loader_entries() {
    local machine_id folder entry name seen=" "
    machine_id=$(cat /etc/machine-id 2>/dev/null || true)
    for folder in /boot/loader/entries /efi/loader/entries /boot/efi/loader/entries; do
        [ -d "$folder" ] || continue
        folder=$(realpath -- "$folder")
        case "$seen" in *" $folder "*) continue ;; esac
        seen+="$folder "
        for entry in "$folder"/*.conf; do
            [ -f "$entry" ] || continue
            name=${entry##*/}
            if [[ "$name" =~ ^[0-9a-f]{32}- ]] && [ "${name:0:32}" != "$machine_id" ]; then continue; fi
            printf '%s\n' "$entry"
        done
    done
}

# The arguments a file holds on the lines that match SELECTOR, after the first word when that is KEYWORD.
arguments_in() {
    local file=$1 selector=$2 keyword=$3
    { grep -E -- "$selector" "$file" || true; } | sed -E "s/^[[:space:]]*${keyword}[[:space:]]*//" | tr '\n' ' '
}

# Makes the command line in FILE (its lines matching SELECTOR, each after KEYWORD) show the splash, and reads it
# back. A file with no such line gets "splash" on a line of its own only when ADD_LINE is "yes".
ensure_file_splash() {
    local file=$1 selector=$2 keyword=$3 add_line=$4 description=$5 arguments last copy program empty_text=""
    arguments=$(arguments_in "$file" "$selector" "$keyword")
    if shows_splash "$arguments"; then
        say splash-present-in "'splash' already present in %s" "$description"
        return 0
    fi
    if has_argument "$arguments" nosplash; then
        program="/$selector/{:again; s/(^|[[:space:]])nosplash([[:space:]]|\$)/\\1splash\\2/; t again; }"
    else
        last=$(grep -n -E -- "$selector" "$file" | tail -n 1 | cut -d: -f1)
        if [ -n "$last" ]; then
            program="${last}s/[[:space:]]*\$/ splash/"
        elif [ "$add_line" = yes ]; then
            program="\$a splash"
        else
            program=""
        fi
    fi
    if [ "$add_line" = yes ]; then empty_text=splash; fi
    if [ -n "$program" ] && copy=$(edited_copy "$file" "$program" "$empty_text"); then
        if shows_splash "$(arguments_in "$copy" "$selector" "$keyword")"; then
            commit_copy "$file" "$copy"
            if shows_splash "$(arguments_in "$file" "$selector" "$keyword")"; then
                if has_argument "$arguments" nosplash; then
                    say nosplash-replaced "Replaced 'nosplash' with 'splash' in %s" "$description"
                else
                    say splash-added-to "Added 'splash' to %s" "$description"
                fi
                return 0
            fi
        else
            discard_copy "$copy"
        fi
    fi
    warn splash-not-added-to "Could not put 'splash' on the kernel command line in %s." "$description"
    to_do add-splash-to "the kernel command line in %s lacks 'splash': add splash to it" "$description"
    return 1
}

ensure_systemd_boot_splash() {
    local entries=() entry cmdline=no changed=no
    local -r options='^[[:space:]]*options([[:space:]]|$)'
    if [ -f /etc/kernel/cmdline ]; then
        shows_splash "$(arguments_in /etc/kernel/cmdline '^[^#]' '')" || changed=yes
        if ensure_file_splash /etc/kernel/cmdline '^[^#]' '' yes /etc/kernel/cmdline; then cmdline=yes; else changed=no; fi
    fi
    mapfile -t entries < <(loader_entries)
    for entry in "${entries[@]}"; do
        if grep -q -E "$options" -- "$entry"; then
            ensure_file_splash "$entry" "$options" options no "the boot loader entry $entry" || true
        elif [ "$changed" = yes ]; then
            # A unified kernel image carries its command line inside, taken from /etc/kernel/cmdline when it is built.
            if [ -n "$rebuild_command" ]; then
                to_do rebuild-unified-image "the kernel image of %s was built before 'splash' was added to /etc/kernel/cmdline: rebuild it with \"sudo %s\"" "$entry" "$rebuild_command"
            else
                to_do rebuild-unified-image-by-hand "the kernel image of %s was built before 'splash' was added to /etc/kernel/cmdline: rebuild it with your distribution's initramfs tool" "$entry"
            fi
        elif [ "$cmdline" = no ]; then
            to_do check-unified-image "the kernel image of %s carries its own command line, which may lack 'splash': add splash to /etc/kernel/cmdline, then rebuild it" "$entry"
        fi
    done
    if [ ${#entries[@]} -eq 0 ] && [ "$changed" = yes ]; then
        if [ -n "$rebuild_command" ]; then
            to_do rebuild-kernel-images "no boot loader entries were found; kernel images built before 'splash' was added to /etc/kernel/cmdline lack it: rebuild them with \"sudo %s\"" "$rebuild_command"
        else
            to_do rebuild-kernel-images-by-hand "no boot loader entries were found; kernel images built before 'splash' was added to /etc/kernel/cmdline lack it: rebuild them with your distribution's initramfs tool"
        fi
    fi
}

# --- The kernel command line ---

ensure_kernel_splash() {
    if [ -f /etc/default/grub ]; then
        say ensuring-grub-splash "Ensuring GRUB has 'splash' flag…"
        ensure_grub_splash
    elif [ -f /etc/kernel/cmdline ] || [ -n "$(loader_entries)" ]; then
        say ensuring-kernel-splash "Ensuring the kernel command line has 'splash' flag…"
        ensure_systemd_boot_splash
    else
        say ensuring-grub-splash "Ensuring GRUB has 'splash' flag…"
        warn no-grub-defaults "/etc/default/grub not found; skipping GRUB changes"
        to_do add-kernel-splash "no GRUB or systemd-boot configuration was found, so the kernel command line may lack 'splash': add splash to it in your boot loader's settings"
    fi
}

# --- The end ---

# Says how the run of COMMAND (install, restore or default) for THEME ended: the success line only when nothing is
# still to do.
finish() {
    local command=$1 theme=$2 index
    if [ ${#still_to_do[@]} -eq 0 ]; then
        case "$command" in
        install) say install-finished "Install finished successfully." ;;
        restore) say restore-finished "Restore finished successfully." ;;
        *) say default-finished "%s is now the default boot splash." "$theme" ;;
        esac
        return 0
    fi
    case "$command" in
    install) say install-unfinished "The theme is installed, but the splash may not show at the next boot until this is done:" ;;
    restore) say restore-unfinished "The previous theme is selected again, but it may not show at the next boot until this is done:" ;;
    *) say default-unfinished "%s is selected, but it may not show at the next boot until this is done:" "$theme" ;;
    esac
    for index in "${!still_to_do[@]}"; do
        if [ -n "$report_tag" ]; then
            printf '%s still-to-do %s\n' "$report_tag" "${still_to_do_fields[$index]}"
        else
            printf '%s Still to do: %s\n' "$LOGTAG" "${still_to_do[$index]}"
        fi
    done
}

# --- One change at a time ---

# In root's own part of /run: a lock file in a folder that anyone may write to could be made, or held, by anyone.
readonly lock_folder=/run/lumivane

# How long a run waits for another one to end: an initramfs rebuild takes a few minutes at most.
readonly lock_seconds=900

take_lock() {
    local lock_fd holder
    [ -d "$lock_folder" ] || mkdir -m 0700 -- "$lock_folder"
    if [ -L "$lock_folder" ] || [ ! -d "$lock_folder" ]; then
        error lock-folder-not-roots "%s is not a folder of root's own; nothing was changed." "$lock_folder"
        exit 1
    fi
    exec {lock_fd}<>"$lock_folder/boot-splash.lock"
    if ! flock -n "$lock_fd"; then
        holder=$(cat -- "$lock_folder/boot-splash.holder" 2>/dev/null || true)
        if [ -n "$holder" ]; then
            say waiting-for-holder "Waiting for another change of the boot splash to finish (%s)…" "$holder"
        else
            say waiting "Waiting for another change of the boot splash to finish…"
        fi
        if ! flock -w "$lock_seconds" "$lock_fd"; then
            holder=$(cat -- "$lock_folder/boot-splash.holder" 2>/dev/null || true)
            if [ -n "$holder" ]; then
                error lock-timeout-holder "Another change of the boot splash (%s) has not finished in %s minutes; nothing was changed. Try again once it has ended." "$holder" "$((lock_seconds / 60))"
            else
                error lock-timeout "Another change of the boot splash has not finished in %s minutes; nothing was changed. Try again once it has ended." "$((lock_seconds / 60))"
            fi
            exit 1
        fi
    fi
    printf '%s\n' "$command by process $$, started $(date '+%Y-%m-%d %H:%M:%S')" >"$lock_folder/boot-splash.holder"
}

# Folders of a run that was killed: its staging folder, and the earlier copy it had set aside (inside the staging
# folder), which goes back in place when nothing took it. Only ever called with the lock held, so no run that is
# still going can own them.
clear_leftovers() {
    local themes=$1 folder slug
    for folder in "$themes"/.lumivane-staging.*; do
        if [ ! -d "$folder" ] || [ -L "$folder" ]; then continue; fi
        slug=${folder##*/.lumivane-staging.}
        slug=${slug%.*}
        if [[ "$slug" =~ ^[a-z0-9][a-z0-9-]*$ ]] && [ -d "$folder/earlier" ] && [ ! -L "$folder/earlier" ] &&
            [ ! -e "$themes/$slug" ] && [ ! -L "$themes/$slug" ]; then
            mv -T -- "$folder/earlier" "$themes/$slug"
            say earlier-copy-back "Put back the earlier copy of %s that an interrupted installation had set aside." "$slug"
        fi
        rm -rf --one-file-system -- "$folder"
        say leftover-removed "Removed what an interrupted installation left: %s" "$folder"
    done
    # The names that earlier versions staged under.
    for folder in "$themes"/.*.lumivane-staging "$themes"/.*.lumivane-earlier; do
        if [ ! -d "$folder" ] || [ -L "$folder" ]; then continue; fi
        slug=${folder##*/.}
        slug=${slug%.lumivane-*}
        if [ "${folder%.lumivane-earlier}" != "$folder" ] && [[ "$slug" =~ ^[a-z0-9][a-z0-9-]*$ ]] &&
            [ ! -e "$themes/$slug" ] && [ ! -L "$themes/$slug" ]; then
            mv -T -- "$folder" "$themes/$slug"
            continue
        fi
        rm -rf --one-file-system -- "$folder"
    done
}

# --- Descriptors ---

# The values of KEY in a descriptor, one a line, split as Plymouth's key-file reader splits them: the key runs up to
# "=" (blanks around it dropped), the value from the first character after "=" and its blanks to the end of the
# line. Every section counts: a second ModuleName anywhere is a descriptor that means two things.
descriptor_values() {
    awk -v wanted="$2" '
        /^[[:space:]]*(#|\[|$)/ { next }
        {
            at = index($0, "=")
            if (at == 0) next
            key = substr($0, 1, at - 1)
            gsub(/^[[:space:]]+|[[:space:]]+$/, "", key)
            value = substr($0, at + 1)
            sub(/^[[:space:]]+/, "", value)
            if (key == wanted) print value
        }' "$1"
}

# Prints the one value of KEY; fails when the descriptor has none or several.
single_value() {
    local values
    values=$(descriptor_values "$1" "$2")
    [ -n "$values" ] && [ "$(printf '%s\n' "$values" | wc -l)" -eq 1 ] || return 1
    printf '%s\n' "$values"
}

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

# True when PATH, an absolute path without "." or ".." parts, lies inside FOLDER (also once links are resolved).
path_inside() {
    local path=$1 folder=$2 resolved
    [[ "$path" == /* ]] || return 1
    case "$path/" in */../* | */./* | *//*) return 1 ;; esac
    [[ "$path" == "$folder"/* ]] || return 1
    resolved=$(realpath -m -- "$path") || return 1
    [[ "$resolved" == "$(realpath -m -- "$folder")"/* ]]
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

# The folder of Plymouth's splash plugins, as Plymouth itself names it.
plugin_folder() {
    local folder
    folder=$(plymouth --get-splash-plugin-path 2>/dev/null) || return 1
    [ -n "$folder" ] && printf '%s\n' "${folder%/}"
}

# Why the descriptor of the installed theme THEMES/THEME must not be made the default: it must name a plugin of
# Plymouth's plugin folder by its plain name, keep its ScriptFile inside its own folder and its ImageDir inside the
# themes folder (a distribution's theme may draw with the pictures of another one, as Debian's bgrt does with
# spinner's). The initramfs hook copies what ImageDir names and plymouthd loads what ModuleName names, as root, at
# every boot. Nothing when it may.
installed_descriptor_fault() {
    local descriptor=$1 folder=$2 themes=$3 fault module plugins value key
    fault=$(descriptor_file_fault "$descriptor")
    if [ -n "$fault" ]; then echo "$fault"; return 0; fi
    if ! module=$(single_value "$descriptor" ModuleName) || ! [[ "$module" =~ ^[A-Za-z0-9_-]+$ ]]; then
        reason module-not-plain "its descriptor does not name one plugin by its plain name as ModuleName"
        return 0
    fi
    if ! plugins=$(plugin_folder); then
        reason plugin-without-plymouth "Plymouth is not installed, so its plugin %s cannot be found" "$module"
        return 0
    fi
    if [ -L "$plugins/$module.so" ] || [ ! -f "$plugins/$module.so" ]; then
        reason plugin-elsewhere "its plugin %s is not in Plymouth's plugin folder %s" "$module" "$plugins"
        return 0
    fi
    for key in ImageDir ScriptFile; do
        [ -n "$(descriptor_values "$descriptor" "$key")" ] || continue
        if ! value=$(single_value "$descriptor" "$key"); then
            reason key-twice "its descriptor has more than one %s" "$key"
        elif [ "$key" = ImageDir ] && ! { [ "$value" = "$folder" ] || path_inside "$value" "$themes"; }; then
            reason image-folder-outside "its descriptor's ImageDir %s is outside %s" "$value" "$themes"
        elif [ "$key" = ScriptFile ] && ! path_inside "$value" "$folder"; then
            reason script-outside "its descriptor's ScriptFile %s is outside %s" "$value" "$folder"
        else
            continue
        fi
        return 0
    done
}

# True when THEMES/THEME is a theme that Lumivane installed: a real folder with Lumivane's descriptor for exactly
# that place and its manifest. Only such a folder is ever replaced or removed.
installed_by_lumivane() {
    local folder=$1 slug=$2
    [[ "$slug" =~ ^[a-z0-9][a-z0-9-]*$ ]] && [ -d "$folder" ] && [ ! -L "$folder" ] &&
        [ -f "$folder/files.txt" ] && [ ! -L "$folder/files.txt" ] &&
        [ -z "$(own_descriptor_fault "$folder/$slug.plymouth" "$folder" "$slug")" ]
}

# --- What a theme folder may hold ---

# Every byte of the theme goes into every initramfs, which the boot loader loads into memory whole.
readonly max_theme_entries=10000
readonly max_theme_mebibytes=256

# Why the tree at FOLDER cannot be installed: an entry that is neither a regular file nor a folder (named, with its
# path inside the folder), or more files or bytes than an initramfs should carry. The optional command prefix reads
# it (reader_command). Nothing when it can be installed.
tree_fault() {
    local folder=$1 entry entries bytes mebibytes
    shift
    if ! entry=$("$@" find "$folder/" -mindepth 1 ! -type f ! -type d -printf '%y %P\n' -quit); then
        reason unreadable "the theme folder cannot be read"
        return 0
    fi
    if [ -n "$entry" ]; then
        case "${entry%% *}" in
        l) reason holds-link "the theme folder holds a symbolic link, %s" "${entry#* }" ;;
        b | c) reason holds-device "the theme folder holds a device node, %s" "${entry#* }" ;;
        p) reason holds-fifo "the theme folder holds a FIFO, %s" "${entry#* }" ;;
        s) reason holds-socket "the theme folder holds a socket, %s" "${entry#* }" ;;
        *) reason holds-odd-entry "the theme folder holds %s, which is neither a regular file nor a folder" "${entry#* }" ;;
        esac
        return 0
    fi
    if ! entries=$("$@" find "$folder/" -mindepth 1 -printf x | wc -c) ||
        ! bytes=$("$@" find "$folder/" -mindepth 1 -type f -printf '%s\n' | awk '{ sum += $1 } END { printf "%d\n", sum }'); then
        reason unreadable "the theme folder cannot be read"
        return 0
    fi
    mebibytes=$(((bytes + 1048575) / 1048576))
    if [ "$entries" -gt "$max_theme_entries" ]; then
        reason too-many-entries "the theme holds %s files and folders, and an initramfs should carry at most %s" "$entries" "$max_theme_entries"
    elif [ "$mebibytes" -gt "$max_theme_mebibytes" ]; then
        reason too-many-bytes "the theme takes %s MiB, and an initramfs should carry at most %s MiB" "$mebibytes" "$max_theme_mebibytes"
    fi
}

# The theme folder is read with the rights of the user who asked for the installation, never root's: a folder
# that the user can change while it is copied could otherwise be turned into a way to read any file of the machine.
# When root itself asked, the folder's owner reads it, so that a folder of another user's reaches nothing that user
# could not read.
reader_uid=0
reader_gid=0
reader_groups=""
# How long the reader may take over the whole theme folder (a stopped reader would otherwise hold the lock).
readonly reader_seconds=300

# Sets the reader for the folder SOURCE; fails, with the reason in reader_fault, for a folder that is a link or
# that the reader does not own. (Not run in a subshell: the reader is what it sets.)
reader_fault=""

choose_reader() {
    local source=$1 owner
    if [ -L "$source" ] || [ ! -d "$source" ]; then
        reader_fault=$(reason source-not-a-folder "%s is not a folder of its own (a symbolic link, or nothing)" "$source")
        return 1
    fi
    owner=$(stat -c %u -- "$source")
    if [[ "${PKEXEC_UID:-}" =~ ^[0-9]+$ ]] && [ "$PKEXEC_UID" -ne 0 ]; then
        reader_uid=$PKEXEC_UID
    else
        reader_uid=$owner
    fi
    if [ "$owner" != "$reader_uid" ]; then
        reader_fault=$(reason source-of-another-user "%s belongs to another user (uid %s), not to the user who asked (uid %s)" "$source" "$owner" "$reader_uid")
        return 1
    fi
    reader_gid=$(id -g -- "$reader_uid" 2>/dev/null) || reader_gid=$(stat -c %g -- "$source")
    reader_groups=$(id -G -- "$reader_uid" 2>/dev/null | tr ' ' ,) || reader_groups=""
}

# The command prefix that runs a command as the reader, wholly (real, effective and saved ids), with no
# capabilities and no way to gain any, within a time limit; root only ever reads what it prints. The reader is the
# user's own process, so a stopped one is ended by the time limit rather than holding the lock.
reader_command=()

set_reader_command() {
    local groups=(--clear-groups)
    reader_command=(timeout --kill-after=5 "$reader_seconds")
    [ "$reader_uid" -ne 0 ] || return 0
    if [ -n "$reader_groups" ]; then groups=(--groups "$reader_groups"); fi
    reader_command+=(setpriv --reuid="$reader_uid" --regid="$reader_gid" "${groups[@]}" --inh-caps=-all
        --bounding-set=-all --no-new-privs --)
}

# Copies the theme folder SOURCE into the empty folder COPY, which only root can reach. The reader archives the
# folder with GNU tar, which walks it one folder at a time, each opened relative to the one above it without
# following a link, so that a folder swapped for a link while the copy runs is archived as that link, not followed.
# Root keeps the archive, at most the limits' size, and takes it only when it holds nothing but regular files and
# folders within the limits; a file that grows while it is read stops the copy. Prints why it cannot, or nothing.
copy_theme_folder() {
    local source=$1 copy=$2 archive="$2.tar" status listing limit
    # Room for the archive's own headers and padding: at most 2.5 KiB an entry.
    limit=$((max_theme_mebibytes * 1048576 + (max_theme_entries + 16) * 2560))
    status=0
    { "${reader_command[@]}" tar --create --file=- --format=posix --directory="$source" --numeric-owner --no-xattrs \
        --no-acls --no-selinux --one-file-system . 2>/dev/null | head -c "$((limit + 1))" >"$archive"; } || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        reason read-too-slowly "the theme folder could not be read within %s seconds" "$reader_seconds"
        return 0
    fi
    if [ "$(stat -c %s -- "$archive")" -gt "$limit" ]; then
        reason grew-while-read "the theme folder grew past %s MiB while it was read" "$max_theme_mebibytes"
        return 0
    fi
    if [ "$status" -ne 0 ]; then
        reason unreadable "the theme folder cannot be read"
        return 0
    fi
    if ! listing=$(tar --list --verbose --numeric-owner --file="$archive" 2>/dev/null); then
        reason changed-while-read "the theme folder changed while it was read"
        return 0
    fi
    status=$(awk -v entries="$max_theme_entries" -v mebibytes="$max_theme_mebibytes" '
        { type = substr($1, 1, 1); count++; bytes += $3 }
        type != "-" && type != "d" { print "odd"; exit }
        count > entries + 1 { print "entries"; exit }
        bytes > mebibytes * 1048576 { print "bytes"; exit }' <<<"$listing")
    case "$status" in
    odd)
        reason archive-odd-entry "the theme folder holds something that is neither a regular file nor a folder"
        return 0
        ;;
    entries)
        reason archive-too-many-entries "the theme holds more than %s files and folders, and an initramfs should carry at most %s" "$max_theme_entries" "$max_theme_entries"
        return 0
        ;;
    bytes)
        reason archive-too-many-bytes "the theme takes more than %s MiB, and an initramfs should carry at most %s MiB" "$max_theme_mebibytes" "$max_theme_mebibytes"
        return 0
        ;;
    esac
    if ! tar --extract --file="$archive" --directory="$copy" --no-same-owner --no-same-permissions --no-overwrite-dir \
        2>/dev/null; then
        reason cannot-copy "the theme folder cannot be copied"
    fi
    rm -f -- "$archive"
}

# The files of a theme that boot needs, relative to its folder: its script, its manifest and every picture the
# manifest names. The frames, the background and the prompt's pictures are all in the manifest; nothing else
# (the preview picture, a user's notes, a leftover of the program's) goes into the initramfs.
theme_files() {
    local folder=$1 slug=$2
    printf '%s\n' "$slug.script"
    if [ -f "$folder/files.txt" ]; then
        printf '%s\n' files.txt
        grep -v '^$' -- "$folder/files.txt" || true
    fi
}

# Why the theme in FOLDER, to be installed at TARGET as SLUG, is not one Lumivane can install: its descriptor is not
# in Lumivane's form, it has no script, or its manifest names a file it does not hold. Nothing when it is.
theme_content_fault() {
    local folder=$1 target=$2 slug=$3 fault file
    if [ ! -e "$folder/$slug.plymouth" ]; then
        reason no-descriptor "the theme has no descriptor %s" "$slug.plymouth"
        return 0
    fi
    fault=$(own_descriptor_fault "$folder/$slug.plymouth" "$target" "$slug")
    if [ -n "$fault" ]; then echo "$fault"; return 0; fi
    if [ ! -f "$folder/$slug.script" ]; then
        reason no-script "the theme has no script %s" "$slug.script"
        return 0
    fi
    while IFS= read -r file; do
        if ! [[ "$file" =~ ^[A-Za-z0-9_][A-Za-z0-9._-]*(/[A-Za-z0-9_][A-Za-z0-9._-]*)*$ ]] || [[ "$file" == *..* ]]; then
            reason manifest-names-other "its manifest files.txt names something other than a file of the theme: %s" "$file"
            return 0
        fi
        if [ ! -f "$folder/$file" ]; then
            reason manifest-names-missing "its manifest files.txt names %s, which the theme folder lacks" "$file"
            return 0
        fi
    done < <(theme_files "$folder" "$slug")
}

# Leaves in FOLDER only the files theme_files names, and the folders that hold them.
keep_theme_files() {
    local folder=$1 slug=$2 file
    local -A kept=()
    while IFS= read -r file; do kept[$file]=1; done < <(theme_files "$folder" "$slug")
    while IFS= read -r -d '' file; do
        if [ -z "${kept[$file]:-}" ]; then rm -f -- "$folder/$file"; fi
    done < <(cd -- "$folder" && find . -type f -printf '%P\0')
    find "$folder" -mindepth 1 -depth -type d -empty -delete
}

# --- Staging ---

# The staging folder of the run under way, and the place it fills; the trap below works on them. The new copy is
# made as "theme" in the staging folder and leaves it only by taking the place.
staging=""
staging_target=""
copy_made=no

# Whatever ends the run: an earlier copy set aside goes back where nothing took its place, the staging folder goes.
remove_staging() {
    [ -n "$staging" ] || return 0
    if [ -d "$staging/earlier" ] && [ ! -e "$staging_target" ] && [ ! -L "$staging_target" ]; then
        mv -T -- "$staging/earlier" "$staging_target" || true
    fi
    rm -rf --one-file-system -- "$staging" || true
    staging=""
}

# Says what the interruption left once the staging folder is gone, from where the new copy was found.
interrupted() {
    trap - EXIT INT TERM HUP
    local staged=$staging placed=no
    if [ -n "$staged" ] && [ "$copy_made" = yes ] && [ ! -e "$staged/theme" ]; then placed=yes; fi
    remove_staging
    if [ "$placed" = yes ]; then
        error interrupted-in-place "Interrupted once the new copy of the theme was in place at %s, before it became the boot splash; install it again to finish." "$staging_target"
    elif [ -n "$staged" ]; then
        error interrupted-before-place "Interrupted before the theme was in place; nothing was changed."
    else
        error interrupted "Interrupted."
    fi
    exit "$1"
}

# --- Undoing a change of the default ---

# The default before this run changed it; restore_earlier_default makes it the default again.
earlier_default=""

# Called when the rebuild after the switch to THEME failed (HOW "failed") or was interrupted: makes the earlier
# default the default again and rebuilds with it, then says what state the machine is in and ends with STATUS.
restore_earlier_default() {
    local status=$1 theme=$2 how=$3 descriptor now
    # Putting the earlier default back is not to be interrupted in turn.
    trap '' INT TERM HUP
    still_to_do=()
    still_to_do_fields=()
    if [ "$how" = failed ]; then
        error rebuild-failed "Rebuilding the initramfs with %s failed (exit code %s)." "$theme" "$status"
    else
        error interrupted-rebuild "Interrupted while the initramfs was rebuilt with %s." "$theme"
    fi
    descriptor="$themes_folder/$earlier_default/$earlier_default.plymouth"
    if [ -n "$earlier_default" ] && [ "$earlier_default" != "$theme" ] && [ -f "$descriptor" ]; then
        say putting-earlier-back "Putting the earlier boot splash, %s, back as the default…" "$earlier_default"
        select_default_theme restore "$earlier_default" "$descriptor" "$themes_folder"
        now=$(current_default_theme)
        if [ "$now" != "$earlier_default" ]; then
            error earlier-not-back "%s could not be made the default again, and the initramfs could not be rebuilt with %s: the default is %s. Make a boot splash the default in Installed Themes, or run \"sudo plymouth-set-default-theme %s\", then rebuild the initramfs." "$earlier_default" "$theme" "${now:-unset}" "$earlier_default"
        elif rebuild_initramfs "$descriptor"; then
            error earlier-back "%s is installed but not the boot splash: %s is the default again, and the initramfs was rebuilt with it, as before." "$theme" "$earlier_default"
        else
            error earlier-back-not-rebuilt "%s is installed but not the boot splash; %s is the default again, but the initramfs could not be rebuilt with it: run \"sudo %s\" once the cause is mended." "$theme" "$earlier_default" "${rebuild_command:-update-initramfs -u}"
        fi
    else
        error no-earlier-default "%s is installed and still the default, and there is no earlier boot splash to put back: choose another one in Installed Themes, or run \"sudo plymouth-set-default-theme --reset\", then rebuild the initramfs." "$theme"
    fi
    exit "$status"
}

# The machine's record of the boot splash before Lumivane's, for Restore; root's alone, read by every user.
readonly record_folder=/var/lib/lumivane

# Records the default this run replaced with THEME, once THEME is the default with a rebuilt image. A reinstall of
# the default keeps the record as it is.
record_earlier_default() {
    local theme=$1 record="$record_folder/previous-theme"
    [[ "$earlier_default" =~ ^[A-Za-z0-9][A-Za-z0-9._+-]*$ ]] && [ "$earlier_default" != "$theme" ] || return 0
    if { [ -d "$record_folder" ] || mkdir -m 0755 -- "$record_folder"; } && [ ! -L "$record_folder" ] &&
        printf '%s\n' "$earlier_default" >"$record.new" && chmod 0644 -- "$record.new" &&
        mv -f -- "$record.new" "$record" && [ "$(cat -- "$record")" = "$earlier_default" ]; then
        return 0
    fi
    rm -f -- "$record.new"
    warn earlier-not-recorded "The boot splash in use before (%s) could not be recorded in %s." "$earlier_default" "$record"
    to_do earlier-unrecorded "Restore Previous Boot Splash cannot bring %s back: make it the default in Installed Themes when you want it again" "$earlier_default"
}

# --- The commands ---

install_theme() {
    [ $# -eq 2 ] || refuse install-arguments "install takes SLUG SOURCE"
    local THEME=$1 SRC=$2 themes=$themes_folder
    [[ "$THEME" =~ ^[a-z0-9][a-z0-9-]*$ ]] || refuse not-a-slug "not a theme slug: %s" "$THEME"
    [[ "$SRC" == /* ]] || refuse not-absolute "not an absolute folder: %s" "$SRC"
    local DST="$themes/$THEME"
    local PLY="$DST/$THEME.plymouth" fault copy name status

    say installing "Installing theme: %s" "$THEME"
    say source "Source: %s" "$SRC"
    say destination "Destination: %s" "$DST"
    take_lock
    mkdir -p -- "$themes"
    clear_leftovers "$themes"
    if [ -L "$DST" ]; then
        error destination-link "%s is a symbolic link, not the theme's own folder; nothing was changed. Remove the link or choose another theme name." "$DST"
        exit 1
    fi
    if [ -e "$DST" ] && [ ! -d "$DST" ]; then
        error destination-not-folder "%s is not a folder; nothing was changed. Remove it or choose another theme name." "$DST"
        exit 1
    fi
    if [ -e "$DST" ] && ! installed_by_lumivane "$DST" "$THEME"; then
        error not-ours "A boot splash named '%s' is already installed and was not made by Lumivane; choose another theme name." "$THEME"
        exit 1
    fi
    if ! choose_reader "$SRC"; then
        error not-installed "Not installed: %s; nothing was changed." "$reader_fault"
        exit 1
    fi
    set_reader_command
    # Before anything is written; the copy is checked once more below, since the folder may change meanwhile.
    fault=$(tree_fault "$SRC" "${reader_command[@]}")
    if [ -n "$fault" ]; then
        error not-installed "Not installed: %s; nothing was changed." "$fault"
        exit 1
    fi

    say creating-destination "Creating destination directory…"
    # Only root may enter the staging folder while it fills, whatever the files in it are; it gets a name no other
    # run uses, and the trap removes it however this run ends.
    trap 'remove_staging' EXIT
    trap 'interrupted 130' INT
    trap 'interrupted 143' TERM
    trap 'interrupted 129' HUP
    staging=$(mktemp -d -- "$themes/.lumivane-staging.$THEME.XXXXXX")
    staging_target=$DST
    copy="$staging/theme"
    mkdir -m 0700 -- "$copy"
    copy_made=yes
    say copying "Copying files…"
    fault=$(copy_theme_folder "$SRC" "$copy")
    if [ -n "$fault" ]; then
        error not-installed "Not installed: %s; nothing was changed." "$fault"
        exit 1
    fi
    # Nobody but root can reach the copy now, so what it holds stays as checked here.
    fault=$(tree_fault "$copy")
    if [ -z "$fault" ]; then fault=$(theme_content_fault "$copy" "$DST" "$THEME"); fi
    if [ -n "$fault" ]; then
        error not-installed "Not installed: %s; nothing was changed." "$fault"
        exit 1
    fi
    say files-copied "Files copied. Verifying key file: %s" "$PLY"
    name=$(own_descriptor_fault "$copy/$THEME.plymouth" "$DST" "$THEME" name)
    keep_theme_files "$copy" "$THEME"
    write_own_descriptor "$copy/$THEME.plymouth" "$name" "$DST" "$THEME"
    chown -R --no-dereference -- 0:0 "$copy"
    find "$copy" -type d -exec chmod 0755 -- {} +
    find "$copy" -type f -exec chmod 0644 -- {} +
    # On the disk before it takes the place of the earlier copy, so that a power cut leaves one whole theme.
    sync --file-system -- "$copy"
    # The new copy takes the place of the earlier one whole, so no stale file reaches the initramfs, and at every
    # moment the place holds one complete theme (or, between the two renames, nothing: the trap, or the next run,
    # puts the earlier one back).
    if [ -d "$DST" ]; then
        mv -T -- "$DST" "$staging/earlier"
        if ! mv -T -- "$copy" "$DST"; then
            mv -T -- "$staging/earlier" "$DST"
            error not-in-place "Cannot put the new copy in place of %s; the earlier one stays." "$DST"
            exit 1
        fi
    else
        mv -T -- "$copy" "$DST"
    fi
    remove_staging
    trap - EXIT

    # From here on the default changes: a rebuild that fails or is interrupted puts the earlier default back, so
    # that this machine never keeps a default whose initramfs cannot be built.
    earlier_default=$(current_default_theme)
    trap 'restore_earlier_default 130 "$THEME" interrupted' INT
    trap 'restore_earlier_default 143 "$THEME" interrupted' TERM
    trap 'restore_earlier_default 129 "$THEME" interrupted' HUP
    select_default_theme install "$THEME" "$PLY" "$themes"
    status=0
    rebuild_initramfs "$PLY" || status=$?
    if [ "$status" -ne 0 ]; then restore_earlier_default "$status" "$THEME" failed; fi
    trap - INT TERM HUP
    record_earlier_default "$THEME"
    ensure_kernel_splash
    finish install "$THEME"
}

# COMMAND is "restore" (Restore Previous Boot Splash) or "default" (Make Default); only their lines differ.
select_installed_theme() {
    local command=$1
    shift
    [ $# -eq 1 ] || refuse theme-argument "%s takes THEME" "$command"
    local THEME=$1 themes=$themes_folder
    [[ "$THEME" =~ ^[A-Za-z0-9][A-Za-z0-9._+-]*$ ]] || refuse not-a-theme-name "not a theme name: %s" "$THEME"
    local PLY="$themes/$THEME/$THEME.plymouth" fault

    if [ "$command" = restore ]; then
        say restoring "Restoring previous theme: %s" "$THEME"
    else
        say making-default "Making %s the default boot splash…" "$THEME"
    fi
    take_lock
    clear_leftovers "$themes"
    # Selecting a theme that is gone would leave Plymouth falling back to text at the next boot.
    if [ -L "$themes/$THEME" ] || [ ! -d "$themes/$THEME" ] || [ ! -e "$PLY" ]; then
        error descriptor-not-found "%s not found" "$PLY"
        exit 1
    fi
    fault=$(installed_descriptor_fault "$PLY" "$themes/$THEME" "$themes")
    if [ -n "$fault" ]; then
        error not-made-default "%s is not made the default: %s; nothing was changed." "$THEME" "$fault"
        exit 1
    fi
    select_default_theme restore "$THEME" "$PLY" "$themes"
    rebuild_initramfs "$PLY"
    finish "$command" "$THEME"
}

# Nothing here is followed through a link, and nothing is removed but the one folder, on its own file system.
remove_theme() {
    [ $# -eq 1 ] || refuse remove-arguments "remove takes THEME"
    local THEME=$1 themes=$themes_folder
    [[ "$THEME" =~ ^[a-z0-9][a-z0-9-]*$ ]] || refuse not-ours-to-remove "not the name of a theme Lumivane installs: %s" "$THEME"
    local DIR="$themes/$THEME"
    local current

    take_lock
    clear_leftovers "$themes"
    if [ -L "$DIR" ] || [ ! -d "$DIR" ]; then error not-a-theme-folder "%s is not a theme folder" "$DIR"; exit 1; fi
    if ! installed_by_lumivane "$DIR" "$THEME"; then
        error not-installed-by-lumivane "%s was not installed by Lumivane; it is left as it is" "$THEME"
        exit 1
    fi
    current=$(current_default_theme)
    if [ "$current" = "$THEME" ]; then
        error removing-default "%s is the default boot splash; make another theme the default first" "$THEME"
        exit 1
    fi
    say removing "Removing %s…" "$DIR"
    # Its entry among the default.plymouth alternatives would point at nothing.
    if uses_plymouth_alternatives && update-alternatives --list default.plymouth 2>/dev/null | grep -qxF -- "$DIR/$THEME.plymouth"; then
        update-alternatives --remove default.plymouth "$DIR/$THEME.plymouth" || true
    fi
    rm -rf --one-file-system -- "$DIR"
    if [ -e "$DIR" ] || [ -L "$DIR" ]; then error still-there "%s is still there" "$DIR"; exit 1; fi
    say removed "Removed %s." "$THEME"
}

refuse_control_characters "$@"
if [ "${1:-}" = --report ]; then
    [[ "${2:-}" =~ ^[A-Za-z0-9]{8,64}$ ]] || refuse not-a-token "not a report token: %s" "${2:-}"
    report_tag="[install:$2]"
    shift 2
fi
[ $# -ge 1 ] || refuse no-command "no command given"
command=$1
shift
case "$command" in
install) install_theme "$@" ;;
restore | default) select_installed_theme "$command" "$@" ;;
remove) remove_theme "$@" ;;
*) refuse unknown-command "unknown command: %s" "$command" ;;
esac
