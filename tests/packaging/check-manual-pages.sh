#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages format without a single groff warning, and lumivane-cli's page documents every option that
# the program itself lists in its help, so the page cannot silently fall behind the program.
# Every exit code the programs use is listed, and lumivane answers --help and --version without a window.
# Usage: check-manual-pages.sh DATA_DIR LUMIVANE_CLI VERSION LUMIVANE
set -uo pipefail
source "$(dirname "$0")/checks.sh"

data_dir=$1 cli=$2 version=$3 window=$4
command -v groff >/dev/null || { echo "FAIL: groff is missing; scripts/setup-debian.sh installs it" >&2; exit 1; }

render() {
    groff -man -ww -Tutf8 -P-cbou "$1"
}

for page in lumivane.1 lumivane-cli.1; do
    warnings=$(render "$data_dir/$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$warnings" >&2
        fail "groff warns about $page"
    else
        pass
    fi
    check "$page has a NAME section" grep -q '^NAME$' <(render "$data_dir/$page" 2>/dev/null)
    # The footer shows the version; a page left at an old one looks out of date even when it is not.
    check "$page names version $version in its title line" grep -q -E "^\.TH [^ ]+ 1 [^ ]+ \"Lumivane $version\"" "$data_dir/$page"
done

page_text=$(render "$data_dir/lumivane-cli.1" 2>/dev/null)
help_text=$(for command in "" generate install restore test-boot package; do
    # shellcheck disable=SC2086 # the empty command must vanish, not become an empty argument
    "$cli" $command --help 2>&1
done)
options=$(grep -o -E -- '--[a-z][a-z0-9-]*' <<<"$help_text" | sort -u)
if [ -z "$options" ]; then
    echo "note: $cli --help lists no options yet, so there is nothing to compare the page with"
fi
for option in $options; do
    if grep -q -E -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" <<<"$page_text"; then
        pass
    else
        fail "lumivane-cli.1 does not document $option, which lumivane-cli --help lists"
    fi
done

# The codes of the section EXIT STATUS, one a line.
listed_exit_codes() {
    awk '/^\.SH "EXIT STATUS"/ { in_section = 1; next } /^\.SH / { in_section = 0 }
        in_section && previous == ".TP" && /^\.B [0-9]+$/ { print $2 } { previous = $0 }' "$1"
}
# lumivane-cli's codes are named once, in its CliExitCode; signals add 128 and their number, as a shell does.
cli_codes=$(sed -n -E 's/^ *Cli[A-Za-z]+ = ([0-9]+),.*/\1/p' "$data_dir/../src/cli/cliconsole.h")
[ -n "$cli_codes" ] || fail "no exit codes found in src/cli/cliconsole.h"
for code in $cli_codes 130 143; do
    check "lumivane-cli.1 lists exit code $code" grep -q -x "$code" <(listed_exit_codes "$data_dir/lumivane-cli.1")
done
for code in 0 2; do
    check "lumivane.1 lists exit code $code" grep -q -x "$code" <(listed_exit_codes "$data_dir/lumivane.1")
done

# Without a display, as in a terminal over ssh: a window could not open, so an answer proves none was tried.
for option in --help -h --version -v; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$window" "$option" 2>&1)
    check "lumivane $option answers and exits 0 without a display (got: $output)" [ $? -eq 0 ]
    case $option in
        *h*) check "lumivane $option shows the usage" grep -q -F '[FILE…]' <<<"$output" ;;
        *) check "lumivane $option shows 'lumivane $version' (got: $output)" [ "$output" = "lumivane $version" ] ;;
    esac
done
window_page=$(render "$data_dir/lumivane.1" 2>/dev/null)
for option in $(grep -o -E -- '--[a-z][a-z0-9-]*' <<<"$("$window" --help)" | sort -u); do
    check "lumivane.1 documents $option" grep -q -F -- "$option" <<<"$window_page"
done
QT_QPA_PLATFORM=offscreen timeout 20 "$window" --no-such-option >/dev/null 2>&1
check "lumivane with an unknown option exits 2" [ $? -eq 2 ]

finish_checks
