#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as an ordinary user against the real setuid pkexec and a real polkitd, without touching this
# machine. Needs real root (the test suite runs as root in CI).
#
#   real-pkexec-sandbox.sh WORK [--lower TREE] [--user NAME] [--rules FILE] [--boot-copy] -- COMMAND [ARGUMENT]...
#
# In a private mount, PID, network, IPC and UTS namespace, overlays cover /usr (with TREE, a "cmake --install
# --prefix /usr" tree given by DESTDIR, as an extra lower layer), /etc, /boot and /var, whose changes land in
# WORK/upper; /run and /root are fresh (/tmp stays this machine's: tests keep their folders there). It adds the account NAME (default lumivane-tester, uid 64123) to the
# private /etc, puts a polkit rule there that lets that account run every action of Lumivane's and pkexec's own
# without a password (or FILE instead), starts dbus-daemon --system and polkitd, and runs COMMAND as that account,
# with a desktop user's environment, from its home WORK/home. /etc/default/grub gets "splash" and a stand-in
# update-grub that writes /boot/grub/grub.cfg, as the real one does, since GRUB itself cannot run here.
#
# After the command, the state is left in WORK/upper for the test to read: WORK/upper/usr, etc, boot, var. Exit
# code: the command's.
set -euo pipefail

die() {
    echo "real-pkexec-sandbox: $*" >&2
    exit 2
}

[ $# -ge 1 ] || die "usage: real-pkexec-sandbox.sh WORK [options] -- COMMAND…"
work=$1
shift
lower="" user=lumivane-tester rules=""
while [ $# -gt 0 ]; do
    case "$1" in
    --lower) lower=$2; shift 2 ;;
    --user) user=$2; shift 2 ;;
    --rules) rules=$2; shift 2 ;;
    --) shift; break ;;
    *) die "unknown option: $1" ;;
    esac
done
[ $# -gt 0 ] || die "no command given"
[ "$(id -u)" -eq 0 ] || die "needs real root"
[ -x /usr/bin/pkexec ] && [ -u /usr/bin/pkexec ] || die "the setuid /usr/bin/pkexec is missing; install pkexec"
[ -x /usr/lib/polkit-1/polkitd ] || die "polkitd is missing; install polkitd"
command -v dbus-daemon >/dev/null || die "dbus-daemon is missing; install dbus"
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ "${LUMIVANE_REAL_PKEXEC_INSIDE:-}" != "$work" ]; then
    export LUMIVANE_REAL_PKEXEC_INSIDE=$work
    # pkexec refuses a parent of process id 1 ("Refusing to render service to dead parents"): this script runs as
    # a child of the namespace's first process, so that a COMMAND that is pkexec itself has a living parent.
    # shellcheck disable=SC2016 # expanded by the shell that unshare starts
    exec unshare --mount --propagation private --pid --fork --mount-proc --net --ipc --uts -- \
        /bin/bash -c '"$@" & wait "$!"' real-pkexec-init "$0" "$work" ${lower:+--lower "$lower"} --user "$user" ${rules:+--rules "$rules"} -- "$@"
fi

# --- Inside the namespaces, as root ---
ip link set lo up 2>/dev/null || true
for folder in usr etc boot var; do
    mkdir -p "$work/upper/$folder" "$work/overlay-work/$folder"
    lowers=/$folder
    if [ "$folder" = usr ] && [ -n "$lower" ]; then lowers="$lower/usr:/usr"; fi
    mount -t overlay overlay -o "lowerdir=$lowers,upperdir=$work/upper/$folder,workdir=$work/overlay-work/$folder" "/$folder"
done
mount -t tmpfs -o mode=0755,size=64m tmpfs /run
mkdir -p /run/dbus /run/lock
mount -t tmpfs -o mode=0700,size=16m tmpfs /root

uid=64123
if ! id -u "$user" >/dev/null 2>&1; then
    mkdir -p "$work/home"
    useradd --no-create-home --home-dir "$work/home" --uid "$uid" --user-group --shell /bin/bash "$user"
fi
uid=$(id -u "$user")
gid=$(id -g "$user")
chown "$uid:$gid" "$work/home"
chmod 0755 "$work" "$work/home"

mkdir -p /etc/polkit-1/rules.d
if [ -n "$rules" ]; then
    cp -- "$rules" /etc/polkit-1/rules.d/50-lumivane-test.rules
else
    cat >/etc/polkit-1/rules.d/50-lumivane-test.rules <<EOF
polkit.addRule(function(action, subject) {
    if (subject.user == "$user" &&
        (action.id.indexOf("io.github.lumivane.") == 0 || action.id == "org.freedesktop.policykit.exec"))
        return polkit.Result.YES;
});
EOF
fi

# GRUB cannot run here: a stand-in that writes the configuration from the defaults, as update-grub does.
mkdir -p /etc/default /boot/grub
[ -f /etc/default/grub ] || printf '%s\n' 'GRUB_DEFAULT=0' 'GRUB_CMDLINE_LINUX_DEFAULT="quiet splash"' 'GRUB_CMDLINE_LINUX=""' >/etc/default/grub
if ! command -v update-grub >/dev/null 2>&1; then
    cat >/usr/sbin/update-grub <<'EOF'
#!/bin/sh
# Stand-in for update-grub: writes grub.cfg with the kernel command line of the defaults.
set -e
. /etc/default/grub
echo "Generating grub configuration file ..." >&2
printf 'linux /vmlinuz root=/dev/sda1 ro %s %s\n' "$GRUB_CMDLINE_LINUX" "$GRUB_CMDLINE_LINUX_DEFAULT" >/boot/grub/grub.cfg.new
mv /boot/grub/grub.cfg.new /boot/grub/grub.cfg
echo done >&2
EOF
    chmod 0755 /usr/sbin/update-grub
fi

dbus-daemon --system --fork --nopidfile
/usr/lib/polkit-1/polkitd --no-debug >"$work/polkitd.log" 2>&1 &
for _ in $(seq 100); do
    if dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.PolicyKit1 2>/dev/null | grep -q 'boolean true'; then
        break
    fi
    sleep 0.1
done

cd "$work/home"
set +e
setpriv --reuid="$uid" --regid="$gid" --init-groups --inh-caps=-all -- \
    env -i HOME="$work/home" USER="$user" LOGNAME="$user" SHELL=/bin/bash LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games "$@"
status=$?
set -e
kill %1 2>/dev/null || true
exit "$status"
