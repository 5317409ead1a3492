# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the packaging tests: collects every failed check instead of stopping at the first, so one run
# shows everything that is wrong with a package.

checks_failed=0
checks_passed=0

pass() {
    checks_passed=$((checks_passed + 1))
}

fail() {
    echo "FAIL: $*" >&2
    checks_failed=$((checks_failed + 1))
}

# check DESCRIPTION COMMAND…: runs the command and counts it as passed when it exits 0.
check() {
    local description=$1
    shift
    if "$@"; then pass; else fail "$description"; fi
}

finish_checks() {
    echo "$checks_failed of $((checks_passed + checks_failed)) checks failed"
    [ "$checks_failed" -eq 0 ]
}

# Prints the pixel width and height of a PNG file from its header, or nothing when it is no PNG.
png_size() {
    local signature
    signature=$(od -An -tx1 -N8 "$1" 2>/dev/null | tr -d ' \n')
    [ "$signature" = 89504e470d0a1a0a ] || return 1
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# Prints the value of KEY in the [Desktop Entry] group of a desktop file.
desktop_value() {
    awk -v key="$2" '
        /^\[/ { in_entry = ($0 == "[Desktop Entry]"); next }
        in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}
