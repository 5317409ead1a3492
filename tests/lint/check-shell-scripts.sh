#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs shellcheck on every shell script of the source tree: the root scripts with every check it has, the rest for
# warnings and errors. Exit code 77 (skipped) when shellcheck is not installed.
# Usage: check-shell-scripts.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
# What runs as root is held to shellcheck's every note; a note elsewhere is a matter of taste.
root_scripts=(src/system/boot-splash.sh src/livetest/plymouth-live-test.sh src/bootcheck/test-boot.sh
    src/system/theme-package/postinst src/system/theme-package/postrm)

if ! command -v shellcheck >/dev/null; then
    echo "SKIP: shellcheck is not installed; scripts/setup-debian.sh installs it"
    exit 77
fi
cd "$source_dir" || exit 1
# Besides the *.sh files, the maintainer scripts of a theme's package, which dpkg runs as root on every machine.
mapfile -t scripts < <({
    find . -name '*.sh' -type f -not -path './build*' -not -path './.git/*'
    printf './%s\n' src/system/theme-package/postinst src/system/theme-package/postrm
} | sort)
[ ${#scripts[@]} -gt 0 ] || { echo "FAIL: no shell scripts found in $source_dir" >&2; exit 1; }

failed=0
for script in "${scripts[@]}"; do
    severity=warning
    for root_script in "${root_scripts[@]}"; do
        if [ "$script" = "./$root_script" ]; then severity=style; fi
    done
    # From the script's own folder, so that what it sources relative to itself is found and checked too.
    if ! (cd "$(dirname "$script")" && shellcheck --external-sources --severity="$severity" "$(basename "$script")"); then
        echo "FAIL: $script" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "shellcheck found nothing in ${#scripts[@]} scripts"
exit "$failed"
