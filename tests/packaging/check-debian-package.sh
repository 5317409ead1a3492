#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree, installs it into a throwaway root with dpkg and checks that
# every file lands where the desktop looks for it and that the control data names what the programs need.
# Usage: check-debian-package.sh CPACK BUILD_DIR SOURCE_DATA_DIR APP_ID VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"

cpack=$1 build_dir=$2 data_dir=$3 app_id=$4 version=$5

cmake=$(dirname "$cpack")/cmake
for tool in dpkg dpkg-deb dpkg-parsechangelog bwrap ldd readelf appstreamcli xmllint; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/setup-debian.sh installs it" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A private output folder keeps cpack's staging tree out of the build tree, which other tests may read.
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
shopt -s nullglob
packages=("$work"/out/lumivane_*.deb)
shopt -u nullglob
if [ ${#packages[@]} -ne 1 ]; then
    echo "FAIL: expected one lumivane_*.deb, cpack wrote: $(ls "$work/out")" >&2
    exit 1
fi
deb=${packages[0]}
arch=$(dpkg --print-architecture)
check "the package file is named lumivane_${version}_${arch}.deb (got $(basename "$deb"))" \
    [ "$(basename "$deb")" = "lumivane_${version}_${arch}.deb" ]

# dpkg --root keeps its database and the files inside the throwaway root. The real root is mounted read-only
# around it, so a stray write to the real system fails the install instead of happening.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
sandbox=(bwrap --ro-bind / / --bind "$work" "$work" --dev /dev --proc /proc --unshare-net --die-with-parent --)
if ! "${sandbox[@]}" true 2>/dev/null; then
    echo "FAIL: bwrap cannot make a sandbox here" >&2
    exit 1
fi
if ! "${sandbox[@]}" dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-depends --force-not-root \
    -i "$deb" >"$work/dpkg.log" 2>&1; then
    cat "$work/dpkg.log" >&2
    echo "FAIL: dpkg could not install the package into the throwaway root" >&2
    exit 1
fi
check "dpkg records the package as installed" \
    [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' lumivane)" = "install ok installed $version" ]

# Where the desktop looks: programs on the PATH under /usr, the entry and metadata named by the id, the icon
# in the hicolor theme at the sizes launchers ask for, the manual page under man1.
for program in lumivane lumivane-cli; do
    check "/usr/bin/$program is an executable file" [ -f "$root/usr/bin/$program" ] && [ -x "$root/usr/bin/$program" ]
done
# The German catalogue, which the installed programs find beside themselves, away from any build folder.
check "the German catalogue is installed" [ -s "$root/usr/share/lumivane/translations/lumivane_de.qm" ]
# and the English one, which gives a count of one its singular.
check "the English plural forms are installed" [ -s "$root/usr/share/lumivane/translations/lumivane_en.qm" ]
german_help=$(LANGUAGE=de_DE:de LC_ALL=de_DE.UTF-8 "$root/usr/bin/lumivane-cli" --help 2>&1)
check "the installed lumivane-cli speaks German in a German session (got: $(head -n 1 <<<"$german_help"))" \
    grep -q -x -F 'Aufruf: lumivane-cli <Befehl> [Optionen]' <<<"$german_help"
check "nothing is installed under /usr/local" [ ! -e "$root/usr/local" ]
# As the build merged them with the translations of po/.
check "the desktop entry is installed as built" \
    cmp -s "$build_dir/data/$app_id.desktop" "$root/usr/share/applications/$app_id.desktop"
check "the metainfo file is installed as built" \
    cmp -s "$build_dir/data/$app_id.metainfo.xml" "$root/usr/share/metainfo/$app_id.metainfo.xml"
for size in 48 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    actual=$(png_size "$icon")
    check "the ${size}x${size} icon is a PNG of that size (got '${actual:-no PNG}')" [ "$actual" = "${size}x${size}" ]
done
svg="$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
check "the scalable icon is an SVG document" grep -q '<svg' "$svg"
for page in lumivane-cli lumivane; do
    man="$root/usr/share/man/man1/$page.1.gz"
    check "the manual page $page(1) is gzip-compressed" gzip -t "$man"
    check "the manual page $page(1) is the one for $page" grep -q -i "^\.TH $page 1 " <(gzip -dc "$man" 2>/dev/null)
done
check "the copyright file is where Debian expects it" [ -s "$root/usr/share/doc/lumivane/copyright" ]
changelog="$root/usr/share/doc/lumivane/changelog.gz"
check "the changelog is installed gzip-compressed" gzip -t "$changelog"
check "the changelog's newest entry is version $version" \
    [ "$(gzip -dc "$changelog" 2>/dev/null | dpkg-parsechangelog -l - -S Version 2>/dev/null)" = "$version" ]
for file in "$changelog" "$root/usr/share/man/man1/lumivane.1.gz"; do
    check "$(basename "$file") carries no time stamp, so that two builds give the same bytes" \
        [ "$(od -An -tu4 -j4 -N4 "$file" | tr -d ' ')" = 0 ]
done

# What lintian, Debian's own package checker, makes of the package, at its most thorough; what it still reports
# must be overridden, with the reason, in the package's lintian overrides.
if command -v lintian >/dev/null; then
    if lintian -EvIL +pedantic --tag-display-limit 0 --fail-on error,warning,info,pedantic "$deb" \
        >"$work/lintian.log" 2>&1; then
        pass
    else
        grep -v -E '^N: |^running with root' "$work/lintian.log" >&2
        fail "lintian reports the package"
    fi
else
    fail "lintian is missing; scripts/setup-debian.sh installs it"
fi

# A distribution's packaging tools compress the manual pages and the changelog themselves (dh_compress,
# brp-compress): a plain install leaves them as they are.
"$cmake" --install "$build_dir" --prefix "$work/plain" >"$work/plain-install.log" 2>&1 ||
    { cat "$work/plain-install.log" >&2; fail "cmake --install into a folder of its own failed"; }
for file in share/man/man1/lumivane.1 share/man/man1/lumivane-cli.1 share/doc/lumivane/changelog; do
    check "cmake --install puts $file in uncompressed" grep -q -v -x -F '' "$work/plain/$file"
done

# The root helpers, root's and executable, exactly the scripts of the source tree, and the polkit actions that
# name them: a message of their own, the administrator's password every time, pkexec's path annotation.
source_dir=$(cd "$data_dir/.." && pwd)
helpers=/usr/libexec/lumivane
policy="$root/usr/share/polkit-1/actions/io.github.lumivane.policy"
declare -A helper_sources=([lumivane-boot-splash]=src/system/boot-splash.sh
    [lumivane-plymouth-live-test]=src/livetest/plymouth-live-test.sh
    [lumivane-test-boot]=src/bootcheck/test-boot.sh)
declare -A helper_actions=([lumivane-boot-splash]=io.github.lumivane.change-boot-splash
    [lumivane-plymouth-live-test]=io.github.lumivane.test-boot-splash
    [lumivane-test-boot]=io.github.lumivane.build-test-boot)
for helper in "${!helper_sources[@]}"; do
    listed=$(dpkg-deb -c "$deb" | awk -v path=".$helpers/$helper" '$6 == path { print $1, $2 }')
    check "$helpers/$helper is in the package as root's, mode 0755 (got '$listed')" [ "$listed" = "-rwxr-xr-x root/root" ]
    check "$helpers/$helper is ${helper_sources[$helper]} unchanged" \
        cmp -s "$source_dir/${helper_sources[$helper]}" "$root$helpers/$helper"
    action=${helper_actions[$helper]}
    check "the policy names $helpers/$helper as the exec path of $action" \
        grep -q -F "<annotate key=\"org.freedesktop.policykit.exec.path\">$helpers/$helper</annotate>" "$policy"
    check "the policy has the action $action" grep -q -F "<action id=\"$action\">" "$policy"
done
check "the policy is valid against polkit's DTD" \
    xmllint --noout --dtdvalid /usr/share/polkit-1/policyconfig-1.dtd "$policy"
check "the boot splash action's message says that the boot splash will change" \
    grep -q -F "<message>Authentication is required to change the boot splash" "$policy"
check "every action's description and message come in German too" \
    [ "$(grep -c -E '<(description|message) xml:lang="de">' "$policy")" -eq $((2 * ${#helper_actions[@]})) ]
check "the boot splash action's German message is the catalogue's" \
    grep -q -F '<message xml:lang="de">Zum Ändern des Startbildschirms, der beim Hochfahren dieses Computers erscheint' "$policy"
check "every action asks for the administrator's password, whatever the session" \
    [ "$(grep -c -E '<allow_(any|inactive|active)>auth_admin</allow_(any|inactive|active)>' "$policy")" -eq 9 ]

# The installed program asks pkexec to run the installed helper itself, never bash with a script: a stand-in pkexec
# records the request and plays a dismissed password dialog.
mkdir -p "$work/stub-bin" "$work/home/.config/lumivane"
printf '#!/bin/bash\nprintf "%%s\\n" "$@" >%q\nexit 126\n' "$work/pkexec-request" >"$work/stub-bin/pkexec"
chmod 755 "$work/stub-bin/pkexec"
printf '[restore]\npreviousTheme=text\n' >"$work/home/.config/lumivane/lumivane.conf"
# The program runs /usr/bin/pkexec by that path, never one found on the PATH.
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "${sandbox[@]:0:${#sandbox[@]}-1}" --ro-bind "$work/stub-bin/pkexec" /usr/bin/pkexec -- \
    "$root/usr/bin/lumivane-cli" restore >/dev/null 2>&1
check "lumivane-cli restore runs the installed helper through pkexec (got: $(head -n 1 "$work/pkexec-request" 2>/dev/null))" \
    [ "$(head -n 1 "$work/pkexec-request" 2>/dev/null)" = "$root$helpers/lumivane-boot-splash" ]

# What polkit itself makes of the policy: a private polkitd on a private system bus, in a sandbox whose actions
# folder holds only the package's policy, answers pkaction.
polkitd=/usr/lib/polkit-1/polkitd
if [ "$(id -u)" -ne 0 ] || [ ! -x "$polkitd" ] || ! command -v dbus-daemon >/dev/null || ! command -v pkaction >/dev/null; then
    echo "NOTE: pkaction was not asked (it needs root, polkitd, dbus-daemon and pkaction); the policy was checked as XML only"
else
    # shellcheck disable=SC2016 # expanded by the shell inside the sandbox
    asked=$(timeout 60 bwrap --bind / / --dev /dev --proc /proc --tmpfs /run --unshare-pid --unshare-net \
        --die-with-parent --ro-bind "$root/usr/share/polkit-1/actions" /usr/share/polkit-1/actions \
        bash -c 'mkdir -p /run/dbus && dbus-daemon --system --fork --nopidfile || exit 1
            "$1" --no-debug >/dev/null 2>&1 &
            for _ in $(seq 100); do pkaction --action-id "$2" --verbose 2>/dev/null && exit 0; sleep 0.1; done
            exit 1' sh "$polkitd" io.github.lumivane.change-boot-splash)
    check "pkaction lists io.github.lumivane.change-boot-splash (got: $asked)" \
        grep -q -F "implicit active:   auth_admin" <<<"$asked"
    check "pkaction names the helper as its exec path" \
        grep -q -F "org.freedesktop.policykit.exec.path -> $helpers/lumivane-boot-splash" <<<"$asked"
fi

# The entry has to start what the package installs and show the icon it installs.
exec_program=$(desktop_value "$root/usr/share/applications/$app_id.desktop" Exec | awk '{ print $1 }')
check "the desktop entry's Exec ($exec_program) is installed in /usr/bin" [ -x "$root/usr/bin/$exec_program" ]
icon_name=$(desktop_value "$root/usr/share/applications/$app_id.desktop" Icon)
check "the desktop entry's Icon ($icon_name) is installed" [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon_name.png" ]

# What a software centre reads from an installed system: the metadata together with the entry it launches.
if appstreamcli validate-tree --no-net "$root" >"$work/validate-tree.log" 2>&1; then
    pass
else
    cat "$work/validate-tree.log" >&2
    fail "appstreamcli validate-tree rejects the installed files"
fi

# The stripped programs still load with the libraries of this machine.
check "the installed lumivane-cli runs" "${sandbox[@]}" "$root/usr/bin/lumivane-cli" --version >/dev/null 2>&1

# ffmpeg's libraries belong to the decoding module, which the programs load once an animation is decoded: they
# start without them, and the installed program finds the installed module.
for program in lumivane lumivane-cli; do
    check "$program links no ffmpeg library" bash -c '! readelf -d "$1" | grep -q "(NEEDED).*\[libav"' _ \
        "$root/usr/bin/$program"
done
module=$(find "$root/usr/lib" -name lumivane-libav.so | head -n 1)
check "the decoding module is installed in lumivane's modules folder ($module)" \
    [ "$(dirname "$module")" = "$root/usr/lib/lumivane/modules" ]
check "the package runs no ldconfig for the module" [ -z "$(dpkg-deb -I "$deb" postinst 2>/dev/null)" ]
convert -size 32x32 xc:red xc:blue -loop 0 "$work/small.gif"
mkdir "$work/decoded"
check "the installed lumivane-cli decodes a GIF through the installed module" bash -c \
    'LD_DEBUG=files "$@" 2>&1 | grep -q "file=$0 .*generating link map"' "$module" "${sandbox[@]}" \
    "$root/usr/bin/lumivane-cli" generate --name small --output "$work/decoded" --animation "$work/small.gif" \
    --no-preview

# The names in a relation field, without versions or alternatives' separators.
relation_names() {
    dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/^ +//; s/ +$//' | grep -v '^$'
}
depends=$(relation_names Depends)
recommends=$(relation_names Recommends)
has() { grep -q -x -F "$2" <<<"$1"; }
for needed in libqt6core6 libqt6gui6 libqt6widgets6 imagemagick pkexec; do
    check "Depends names $needed (Depends: $(dpkg-deb -f "$deb" Depends))" has "$depends" "$needed"
done
for wanted in ffmpeg plymouth plymouth-x11 plymouth-label qt6-translations-l10n; do
    check "Recommends names $wanted (Recommends: $(dpkg-deb -f "$deb" Recommends))" has "$recommends" "$wanted"
done
check "the package is installed under /usr" [ "$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -E '^\./(usr/.*)?$' | wc -l)" -eq 0 ]

# Every Qt library the two programs link directly must come from a package in Depends, or apt may install the
# package without it. Libraries that only the Qt libraries themselves link are their packages' business.
for program in lumivane lumivane-cli; do
    binary="$root/usr/bin/$program"
    while read -r soname; do
        library=$(ldd "$binary" | awk -v soname="$soname" '$1 == soname && $3 ~ /^\// { print $3 }')
        # On a merged /usr, the loader may find a library through /lib while dpkg lists it under /usr/lib.
        owner=$(dpkg-query -S "$library" "/usr$library" 2>/dev/null | head -n 1 | cut -d: -f1)
        if [ -z "$owner" ]; then
            fail "$program links $soname ('$library'), which no installed package owns"
        else
            check "$program links $soname from $owner, which Depends names" has "$depends" "$owner"
        fi
    done < <(readelf -d "$binary" | sed -n -E 's/.*\(NEEDED\).*\[(libQt6[^]]*)\].*/\1/p')
done

# The package must install on a machine like this one: every dependency is a real package here, in a version
# that satisfies the relation.
while read -r relation; do
    name=$(sed -E 's/ *\(.*//; s/:any//' <<<"$relation")
    constraint=$(sed -E -n 's/.*\((.*)\).*/\1/p' <<<"$relation")
    installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null)
    if [ -z "$installed" ]; then
        fail "Depends names $name, which is not installed on this machine"
    elif [ -n "$constraint" ]; then
        check "$name $installed satisfies ($constraint)" \
            dpkg --compare-versions "$installed" "${constraint%% *}" "${constraint#* }"
    else
        pass
    fi
done < <(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/^ +//; s/ +$//' | grep -v '^$')

finish_checks
