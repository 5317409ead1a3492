#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing from the given groups. Meant to be sourced by run.sh and test.sh.
# shellcheck disable=SC2034 # the package lists are read by the scripts that source this file
set -euo pipefail

lumivane_packages_build=(cmake g++ make qt6-base-dev qt6-base-dev-tools pkg-config libdeflate-dev zlib1g-dev libwebp-dev libavformat-dev libavcodec-dev
    libavutil-dev libswscale-dev libxcb1-dev imagemagick gzip qt6-tools-dev qt6-l10n-tools gettext)
lumivane_packages_runtime=(qt6-image-formats-plugins qt6-translations-l10n imagemagick ffmpeg pkexec)
lumivane_packages_test=(xvfb xauth xdotool x11-apps bubblewrap strace util-linux bsdutils shellcheck plymouth plymouth-x11 plymouth-label
    fonts-dejavu-core desktop-file-utils appstream dpkg-dev file binutils groff-base
    qemu-system-x86 qemu-system-gui linux-image-amd64 initramfs-tools cryptsetup-initramfs cryptsetup-bin
    libxml2-utils polkitd dbus lintian zsh fish rpm desktop-base)

lumivane_ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || { echo "Missing packages (${missing[*]}) and no sudo to install them." >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
