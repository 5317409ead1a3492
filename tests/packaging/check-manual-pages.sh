#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages format without a single groff warning, and lumivane-cli's page documents every option that
# the program itself lists in its help, so the page cannot silently fall behind the program.
# Usage: check-manual-pages.sh DATA_DIR LUMIVANE_CLI VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"

data_dir=$1 cli=$2 version=$3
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
help_text=$(for command in "" generate install restore test-boot; do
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

finish_checks
