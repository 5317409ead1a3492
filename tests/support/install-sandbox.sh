#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets tests run the real install script, as root, without touching this machine.
#
#   install-sandbox.sh init STATE
#       Fills the empty folder STATE with private copies of everything a boot-splash installation changes, a
#       stand-in pkexec for the test's PATH (STATE/bin) and the one used inside (STATE/stubs).
#   install-sandbox.sh stub STATE TOOL EXITCODE [ACTION]
#       Puts a recording stand-in for TOOL first on the PATH inside the sandbox; it runs the bash code ACTION, if
#       given, with the tool's arguments, then exits with EXITCODE.
#   install-sandbox.sh real STATE
#       Keeps this machine's initramfs-tools (update-initramfs, mkinitramfs and its listers) on the PATH inside, and
#       copies the kernels in /boot into the private /boot, so that a test rebuilds a real initramfs of this
#       machine's kernels into that private copy.
#   install-sandbox.sh dpkg STATE
#       Lets dpkg install and remove packages inside: /var/lib/dpkg becomes a private copy of this machine's, and
#       /var/lib and /usr/share/doc writable folders in which this machine's entries are links, read-only.
#   install-sandbox.sh run STATE [--expose PATH]... [--setenv NAME VALUE]... -- COMMAND [ARGUMENT]...
#       (Each line of STATE/config/hidden-tools names one more tool of this machine that the sandbox hides.)
#       Runs COMMAND inside the sandbox. --expose makes a path of this machine readable inside, at the same place;
#       so does each line of STATE/config/expose.
#
# Inside, the whole file system is read-only, and a sandbox made by root runs its commands as real root with root's
# capabilities (chown, mknod, setuid and setpriv behave as they do for the real script), in private mount, pid,
# network, IPC and UTS namespaces; only the two that could undo the mounts or reach the kernel (CAP_SYS_ADMIN,
# CAP_SYS_MODULE) are dropped. Without root it is root of a user namespace instead. Only these are writable, and
# each is a private copy kept in STATE/root: /usr/share/plymouth/themes, /var/lib/dpkg/alternatives, /boot and /tmp
# (a tmpfs instead when STATE/config/boot-size holds a size in bytes), /var/tmp (where mkinitramfs works), /etc,
# /run/lumivane (shared by every run of the sandbox, as the real one is by every run of the script), /var/lib/lumivane
# (where the script keeps the machine's record of the earlier boot splash) and /var/log (a
# tmpfs). /etc is STATE/root/etc, made at init: copies of /etc/plymouth, /etc/default, /etc/alternatives,
# /etc/kernel and /etc/initramfs-tools, and for
# every other entry of this machine's /etc a link to it, which stays read-only. A test adds or replaces files
# there (a crypttab, a mkinitcpio.conf…), and what the script writes into /etc lands there too. Every tool that
# rebuilds an initramfs or a GRUB configuration, lists an initramfs or changes boot entries is hidden, so a test
# sees only the stand-ins it asked for. Stand-ins record each call to STATE/records/calls as NUL-terminated fields:
# tool, argument count, arguments.
set -euo pipefail

readonly inside=/run/lumivane-install-sandbox
readonly rebuild_tools=(update-initramfs mkinitcpio dracut mkinitramfs mkinitrd update-grub update-grub2
    grub-mkconfig grub2-mkconfig grubby lsinitramfs lsinitrd lsinitcpio)
readonly private_etc=(plymouth default alternatives kernel initramfs-tools)
# What "real" leaves in sight: Debian's rebuild tool, the builder it runs and the lister of what they build.
readonly initramfs_tools=(update-initramfs mkinitramfs lsinitramfs unmkinitramfs)
readonly system_bin_dirs=(/usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin)
readonly sandbox_path="$inside/bin:/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

die() {
    echo "install-sandbox: $*" >&2
    exit 2
}

# The private copy of a system folder, or an empty folder when this machine has none.
copy_private() {
    local from=$1 to=$2
    if [ -d "$from" ] && [ "$(id -u)" -eq 0 ]; then
        cp -a "$from" "$to"
    elif [ -d "$from" ]; then
        # Without root some files cannot be read; a copy of the rest serves the tests as well.
        cp -a "$from" "$to" 2>/dev/null || true
    else
        mkdir -p "$to"
    fi
}

# What the stand-in of an initramfs tool writes when it succeeds, as the real one would: the image it rebuilds, with
# a new time, so that the install script sees a rebuilt image. update-initramfs -u rewrites the newest kernel's image,
# dracut -f the running kernel's, mkinitcpio -P every preset's, mkinitramfs the one named by -o.
image_writer() {
    case "$1" in
    update-initramfs)
        echo 'image=$(ls -1 /boot/initrd.img-* 2>/dev/null | grep -v "\.bak$" | sort -V | tail -n 1)'
        echo 'if [ -n "$image" ]; then echo rebuilt >"$image"; fi'
        ;;
    dracut) echo 'echo rebuilt >"/boot/initramfs-$(uname -r).img"' ;;
    mkinitcpio)
        echo 'images=(/boot/initramfs-*.img); [ -e "${images[0]}" ] || images=("/boot/initramfs-$(uname -r).img")'
        echo 'for image in "${images[@]}"; do echo rebuilt >"$image"; done'
        ;;
    mkinitramfs) echo 'while [ $# -gt 1 ]; do if [ "$1" = -o ]; then echo rebuilt >"$2"; fi; shift; done' ;;
    mkinitrd) echo 'echo rebuilt >"/boot/initrd-$(uname -r)"' ;;
    esac
}

# With an ACTION, the stand-in sources STATE/config/actions/TOOL, with the tool's arguments, before it exits.
write_recorder() {
    local file=$1 exit_code=$2 action=${3:-}
    # "-p": a stand-in that the script runs with a user's effective rights (real user root) keeps them, as the
    # program it stands for would; bash would otherwise take root's user id back.
    cat >"$file" <<EOF
#!/bin/bash -p
# Recording stand-in made by install-sandbox.sh.
printf '%s\\0' "\${0##*/}" "\$#" "\$@" >>$inside/records/calls
EOF
    if [ -n "$action" ]; then
        printf '. %q\n' "$inside/config/actions/${file##*/}" >>"$file"
    elif [ "$exit_code" -eq 0 ]; then
        image_writer "${file##*/}" >>"$file"
    fi
    echo "exit $exit_code" >>"$file"
    chmod 755 "$file"
}

# STATE/root/etc: private copies of the places an installation changes, links to everything else.
make_private_etc() {
    local etc=$1 name target mirrors=()
    mkdir -p "$etc"
    while IFS= read -r -d '' name && IFS= read -r -d '' target; do
        case " ${private_etc[*]} " in *" $name "*) continue ;; esac
        if [ -n "$target" ]; then
            ln -s "$target" "$etc/$name"
        else
            mirrors+=("$inside/real/etc/$name")
        fi
    done < <(find /etc -mindepth 1 -maxdepth 1 -printf '%P\0%l\0')
    # One ln for all the rest: each link is named after its target's last part.
    if [ ${#mirrors[@]} -gt 0 ]; then ln -s -t "$etc" -- "${mirrors[@]}"; fi
    for name in "${private_etc[@]}"; do
        copy_private "/etc/$name" "$etc/$name"
    done
}

cmd_init() {
    local state=$1 helper token
    [ -d "$state" ] || die "no such folder: $state"
    [ -z "$(ls -A "$state")" ] || die "not empty: $state"
    [ -d /usr/share/plymouth/themes ] || die "/usr/share/plymouth/themes is missing; install plymouth"
    state=$(cd "$state" && pwd)
    helper=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")

    mkdir -p "$state"/{bin,stubs,config/actions,records,root/tmp,root/var-tmp,root/boot,root/run-lumivane,root/var-lib-lumivane}
    : >"$state/records/calls"
    # The kernel that boots next, as the install script finds it: named as this machine's running one, with its image.
    : >"$state/root/boot/vmlinuz-$(uname -r)"
    echo image >"$state/root/boot/initrd.img-$(uname -r)"
    # As on a real system: the script may run its tools with the rights of the user who asked.
    chmod 1777 "$state/root/tmp"
    chmod 666 "$state/records/calls"
    token=$(cat /proc/sys/kernel/random/uuid)
    printf '%s\n' "$token" >"$state/token"

    copy_private /usr/share/plymouth/themes "$state/root/themes"
    make_private_etc "$state/root/etc"
    copy_private /var/lib/dpkg/alternatives "$state/root/dpkg-alternatives"

    # What the test process finds as "pkexec": it enters the sandbox and asks the pkexec in there.
    cat >"$state/bin/pkexec" <<EOF
#!/bin/bash
# Stand-in for pkexec made by install-sandbox.sh: the request runs inside the sandbox, never on this machine.
expose=()
for argument in "\$@"; do
    # The system's own programs (/bin/bash) are in sight already.
    case "\$argument" in /usr/* | /bin/* | /sbin/* | /lib*/*) continue ;; esac
    if [ -f "\$argument" ]; then expose+=(--expose "\$argument"); fi
done
exec $(printf '%q' "$helper") run $(printf '%q' "$state") "\${expose[@]}" -- pkexec "\$@"
EOF
    chmod 755 "$state/bin/pkexec"

    # The pkexec inside: records the request, then runs it as the real pkexec does: in root's home folder, with
    # PKEXEC_UID the user who asked and pkexec's own small environment and PATH. It refuses to run anything unless
    # it sees this sandbox's token, so putting STATE/stubs on a real PATH does no harm.
    cat >"$state/stubs/pkexec" <<EOF
#!/bin/bash
# Stand-in for pkexec inside the sandbox made by install-sandbox.sh.
if [ "\$(cat $inside/token 2>/dev/null)" != "$token" ]; then
    echo "pkexec stand-in: refusing to run outside its sandbox" >&2
    exit 127
fi
printf '%s\\0' pkexec "\$#" "\$@" >>$inside/records/calls
# As pkexec does: the user who asked, by default the one who made the sandbox.
uid=\$(cat $inside/config/pkexec-uid 2>/dev/null || echo $(id -u))
for argument in "\$@"; do
    case "\$argument" in /usr/* | /bin/* | /sbin/* | /lib*/*) continue ;; esac
    if [ -f "\$argument" ]; then
        printf '%s %s\\n' "\$(stat -c %a "\$argument")" "\$argument" >>$inside/records/pkexec-file-modes
        cat "\$argument" >>$inside/records/pkexec-files
    fi
done
if [ -f $inside/config/pkexec-exit ]; then
    exit "\$(cat $inside/config/pkexec-exit)"
fi
# pkexec ends with 127 where it cannot enter the target's home.
cd /root || exit 127
exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \\
    PKEXEC_UID="\$uid" \${LANG:+LANG="\$LANG"} \${LC_ALL:+LC_ALL="\$LC_ALL"} "\$@"
EOF
    chmod 755 "$state/stubs/pkexec"

    write_recorder "$state/plymouth-update-initrd" 0
}

cmd_stub() {
    local state=$1 tool=$2 exit_code=$3 action=${4:-}
    [ -f "$state/token" ] || die "not a sandbox: $state"
    case "$tool" in */* | pkexec | "") die "not a tool name: $tool" ;; esac
    [[ "$exit_code" =~ ^[0-9]+$ ]] || die "not an exit code: $exit_code"
    rm -f "$state/config/actions/$tool"
    if [ -n "$action" ]; then
        printf '%s\n' "$action" >"$state/config/actions/$tool"
    fi
    write_recorder "$state/stubs/$tool" "$exit_code" "$action"
}

cmd_real() {
    local state=$1 file
    [ -f "$state/token" ] || die "not a sandbox: $state"
    printf '%s\n' "${initramfs_tools[@]}" >"$state/config/real-tools"
    rm -f -- "$state/root/boot/vmlinuz-$(uname -r)" "$state/root/boot/initrd.img-$(uname -r)"
    # The kernels and their images, not whatever else a machine keeps in /boot (GRUB's files, EFI).
    for file in /boot/vmlinuz-* /boot/config-* /boot/System.map-* /boot/initrd.img-*; do
        if [ -f "$file" ]; then cp -a -- "$file" "$state/root/boot/"; fi
    done
}

cmd_dpkg() {
    local state=$1
    [ -f "$state/token" ] || die "not a sandbox: $state"
    rm -rf -- "$state/root/dpkg"
    copy_private /var/lib/dpkg "$state/root/dpkg"
    : >"$state/config/dpkg"
}

# Appends to "args": DIR becomes a read-only tmpfs of links to its real entries, except the names given. Links
# cost far less than a bind mount per entry, and the real folder stays reachable read-only behind them.
mirror_without() {
    local dir=$1 name target skip
    shift
    args+=(--ro-bind "$dir" "$inside/real$dir" --tmpfs "$dir")
    # One find for every name and link target: a readlink per link costs a second in /usr/bin.
    while IFS= read -r -d '' name && IFS= read -r -d '' target; do
        for skip in "$@"; do
            [ "$name" = "$skip" ] && continue 2
        done
        args+=(--symlink "${target:-$inside/real$dir/$name}" "$dir/$name")
    done < <(find "$dir" -mindepth 1 -maxdepth 1 -printf '%P\0%l\0')
    mirrored+=("$dir")
}

cmd_run() {
    local state=$1
    shift
    [ -f "$state/token" ] || die "not a sandbox: $state"
    state=$(cd "$state" && pwd)
    local extra=() mirrored=()
    while [ $# -gt 0 ]; do
        case "$1" in
        --expose)
            extra+=(--ro-bind "$2" "$2")
            shift 2
            ;;
        --setenv)
            extra+=(--setenv "$2" "$3")
            shift 3
            ;;
        --)
            shift
            break
            ;;
        *) die "unknown option: $1" ;;
        esac
    done
    [ $# -gt 0 ] || die "no command given"

    local args=(--die-with-parent --new-session --unshare-pid --unshare-ipc --unshare-uts --unshare-net
        --unshare-cgroup-try)
    if [ "$(id -u)" -eq 0 ]; then
        args+=(--cap-add ALL --cap-drop CAP_SYS_ADMIN --cap-drop CAP_SYS_MODULE)
    else
        args+=(--unshare-user --uid 0 --gid 0 --cap-drop ALL)
    fi
    args+=(--ro-bind / / --dev /dev --proc /proc)

    # The folders above the real system's bind mounts are made readable for everyone, as the real ones are: the
    # script runs some tools with a user's rights.
    # pkexec starts its program in root's home, which only root may enter.
    args+=(--perms 0700 --tmpfs /root --remount-ro /root)
    args+=(--tmpfs /run --dir "$inside"
        --perms 0755 --dir "$inside/real" --perms 0755 --dir "$inside/real/usr" --perms 0755 --dir "$inside/real/usr/local"
        --ro-bind "$state/token" "$inside/token"
        --ro-bind "$state/stubs" "$inside/bin"
        --ro-bind "$state/config" "$inside/config"
        --bind "$state/records" "$inside/records")

    args+=(--bind "$state/root/tmp" /tmp --bind "$state/root/var-tmp" /var/tmp --tmpfs /var/log
        --bind "$state/root/run-lumivane" /run/lumivane)
    # /var/lib/lumivane need not exist on this machine: /var/lib becomes a tmpfs that shows each of its entries.
    local entry
    args+=(--tmpfs /var/lib)
    for entry in /var/lib/*; do
        if [ "${entry##*/}" != lumivane ]; then args+=(--ro-bind "$entry" "$entry"); fi
    done
    args+=(--bind "$state/root/var-lib-lumivane" /var/lib/lumivane --remount-ro /var/lib)
    if [ -s "$state/config/boot-size" ]; then
        args+=(--size "$(cat "$state/config/boot-size")" --tmpfs /boot)
    else
        args+=(--bind "$state/root/boot" /boot)
    fi
    args+=(--bind "$state/root/themes" /usr/share/plymouth/themes)
    # dpkg's database and the folders a package adds entries to: writable tmpfs of links, left out of the read-only
    # remount that mirror_without asks for.
    if [ -f "$state/config/dpkg" ]; then
        local read_only=("${mirrored[@]}")
        mirror_without /var/lib dpkg
        mirror_without /usr/share/doc
        mirrored=("${read_only[@]}")
        args+=(--bind "$state/root/dpkg" /var/lib/dpkg)
    fi
    if [ -d /var/lib/dpkg/alternatives ]; then
        args+=(--bind "$state/root/dpkg-alternatives" /var/lib/dpkg/alternatives)
    fi

    args+=(--ro-bind /etc "$inside/real/etc" --bind "$state/root/etc" /etc)

    # Hide the real rebuild tools. Covering them with a non-executable file is not enough: "command -v" still
    # reports a file it cannot execute when it finds nothing better. The root script searches only the system's
    # folders (pkexec's PATH), so each stand-in takes the place of the real tool in /usr/sbin, which comes first
    # there, and the sandbox's pkexec that of /usr/bin/pkexec, which Lumivane runs by that path.
    local dir tool seen=" " hidden real=" " stubs=() stub unwanted=()
    if [ -f "$state/config/real-tools" ]; then real+="$(tr '\n' ' ' <"$state/config/real-tools")"; fi
    if [ -s "$state/config/hidden-tools" ]; then mapfile -t unwanted <"$state/config/hidden-tools"; fi
    for stub in "$state"/stubs/*; do
        [ "${stub##*/}" = pkexec ] || stubs+=("${stub##*/}")
    done
    for dir in "${system_bin_dirs[@]}"; do
        [ -d "$dir" ] || continue
        dir=$(realpath "$dir")
        case "$seen" in *" $dir "*) continue ;; esac
        seen+="$dir "
        hidden=()
        for tool in "${rebuild_tools[@]}" "${unwanted[@]}"; do
            case "$real" in *" $tool "*) continue ;; esac
            if [ -e "$dir/$tool" ] || [ -L "$dir/$tool" ]; then
                hidden+=("$tool")
            fi
        done
        # A stand-in's own code may still call the real tool by its full path elsewhere (/bin/mv). A folder is
        # mirrored only where it must be: mkinitramfs copies programs from these folders into the images it
        # builds, and a link to this sandbox's mirror would be nothing at boot.
        if [ "$dir" = /usr/sbin ] && [ ${#stubs[@]} -gt 0 ] && [ ${#hidden[@]} -gt 0 ]; then
            mirror_without "$dir" "${hidden[@]}" "${stubs[@]}" pkexec
            for stub in "${stubs[@]}"; do args+=(--symlink "$inside/bin/$stub" "$dir/$stub"); done
        elif [ "$dir" = /usr/sbin ] && [ ${#stubs[@]} -gt 0 ]; then
            # Nothing to hide: the real folder stays, its programs real files, under a private overlay that takes
            # the stand-ins.
            args+=(--overlay-src "$dir" --tmp-overlay "$dir")
            for stub in "${stubs[@]}"; do
                if [ -e "$dir/$stub" ]; then
                    args+=(--ro-bind "$state/stubs/$stub" "$dir/$stub")
                else
                    args+=(--symlink "$inside/bin/$stub" "$dir/$stub")
                fi
            done
            mirrored+=("$dir")
        elif [ ${#hidden[@]} -gt 0 ]; then
            mirror_without "$dir" "${hidden[@]}" pkexec
        fi
        # Over the real file, or in the mirror where it was left out.
        if [ -e "$dir/pkexec" ]; then args+=(--ro-bind "$state/stubs/pkexec" "$dir/pkexec"); fi
    done
    for dir in "${mirrored[@]}"; do
        args+=(--remount-ro "$dir")
    done
    # plymouth-set-default-theme calls this by its full path when asked to rebuild the initramfs.
    if [ -e /usr/libexec/plymouth/plymouth-update-initrd ]; then
        args+=(--ro-bind "$state/plymouth-update-initrd" /usr/libexec/plymouth/plymouth-update-initrd)
    fi

    args+=(--clearenv --setenv PATH "$sandbox_path" --setenv HOME /root --setenv USER root --setenv LOGNAME root
        --setenv SHELL /bin/bash)
    local variable
    for variable in LANG LANGUAGE LC_ALL; do
        if [ -n "${!variable:-}" ]; then
            args+=(--setenv "$variable" "${!variable}")
        fi
    done
    if [ -f "$state/config/expose" ]; then
        local path
        while IFS= read -r path; do
            [ -n "$path" ] && args+=(--ro-bind "$path" "$path")
        done <"$state/config/expose"
    fi
    args+=("${extra[@]}" --chdir / --)

    exec bwrap "${args[@]}" "$@"
}

[ $# -ge 2 ] || die "usage: install-sandbox.sh init|stub|run STATE …"
command=$1
shift
case "$command" in
init) cmd_init "$@" ;;
stub)
    [ $# -eq 3 ] || [ $# -eq 4 ] || die "usage: install-sandbox.sh stub STATE TOOL EXITCODE [ACTION]"
    cmd_stub "$@"
    ;;
real)
    [ $# -eq 1 ] || die "usage: install-sandbox.sh real STATE"
    cmd_real "$@"
    ;;
dpkg)
    [ $# -eq 1 ] || die "usage: install-sandbox.sh dpkg STATE"
    cmd_dpkg "$@"
    ;;
run) cmd_run "$@" ;;
*) die "unknown command: $command" ;;
esac
