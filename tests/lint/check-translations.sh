#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that each catalogue is complete and current: lupdate, run over a copy of it with the sources of every layer,
# finds no text that is missing from it and none that is gone from the sources, and no message is left without its
# translation. A text added without its translation thus fails here, not in front of a user.
# Without --strict the findings are printed and the check passes; tests/lint/CMakeLists.txt passes --strict unless
# LUMIVANE_STRICT_TRANSLATIONS is off.
# Usage: check-translations.sh [--strict] LUPDATE SOURCE_DIR CATALOGUE…
set -uo pipefail

strict=false
if [ "${1:-}" = "--strict" ]; then
    strict=true
    shift
fi
lupdate=$1 source_dir=$2
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-translations.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The context and the first line of the source of every message still marked unfinished, or with a plural form
# left empty (which would show as no text at all for its numbers).
unfinished_messages() {
    awk '
        /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
        /<source>/ { line = $0; sub(/.*<source>/, "", line); sub(/<\/source>.*/, "", line); source = line; told = 0 }
        /<translation type="unfinished"/ || /<numerusform( [^>]*)?(\/>|><\/numerusform>)/ {
            if (!told) print "  " context ": " source
            told = 1
        }
    ' "$1"
}

problems=0
for catalogue in "$@"; do
    name=$(basename "$catalogue")
    copy="$work/$name"
    cp "$catalogue" "$copy"
    # The options of the update_translations target (translations/CMakeLists.txt), over every source folder.
    options=(-locations none -no-obsolete)
    # The catalogue of English, the texts' own language, holds only the texts with a count.
    if grep -q '<TS [^>]*language="en[_"]' "$catalogue"; then
        options+=(-pluralonly)
    fi
    # lupdate's report in English, which is what the lines below read.
    if ! report=$(cd "$source_dir" && LANGUAGE='' LC_ALL=C.UTF-8 "$lupdate" "${options[@]}" src -ts "$copy" 2>&1); then
        printf '%s\n' "$report" >&2
        echo "FAIL: lupdate could not read the sources for $name" >&2
        exit 1
    fi
    # What lupdate found in the catalogue already; the rest of what it holds now is new. lupdate's own count of new
    # texts would also hold those that a plural-only catalogue leaves out.
    existing=$(sed -n -E 's/.*Found [0-9]+ source text\(s\) \([0-9]+ new and ([0-9]+) already existing\).*/\1/p' <<<"$report")
    removed=$(sed -n -E 's/.*Removed ([0-9]+) obsolete entr.*/\1/p' <<<"$report")
    if [ -z "$existing" ]; then
        printf '%s\n' "$report" >&2
        echo "FAIL: lupdate's report for $name is not the one this check reads" >&2
        exit 1
    fi
    new=$(($(grep -c '<message' "$copy") - existing))
    if [ "$new" -gt 0 ]; then
        echo "$name: $new source text(s) of the code are not in the catalogue yet (cmake --build BUILD --target update_translations)"
        problems=$((problems + 1))
    fi
    if [ "${removed:-0}" -gt 0 ]; then
        echo "$name: $removed message(s) of the catalogue are gone from the code (cmake --build BUILD --target update_translations)"
        problems=$((problems + 1))
    fi
    untranslated=$(unfinished_messages "$copy")
    if [ -n "$untranslated" ]; then
        echo "$name: $(wc -l <<<"$untranslated") message(s) have no translation:"
        printf '%s\n' "$untranslated"
        problems=$((problems + 1))
    fi
done

if [ "$problems" -eq 0 ]; then
    echo "PASS: every catalogue is complete and current"
    exit 0
fi
if [ "$strict" = true ]; then
    echo "FAIL: the catalogues are not complete and current" >&2
    exit 1
fi
echo "WARNING: the catalogues are not complete and current; passing because LUMIVANE_STRICT_TRANSLATIONS is off"
exit 0
