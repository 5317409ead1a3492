#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the programs twice from copies of the sources in two folders of different names and depths and checks
# that both builds give the same bytes, debug information and build id included, as reproducible-builds.org asks
# of a distribution's packages.
# Usage: check-reproducible-build.sh CMAKE SOURCE_DIR BUILD_TYPE
set -uo pipefail
source "$(dirname "$0")/checks.sh"

cmake=$1 source_dir=$2 build_type=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivane-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Packagers build inside the unpacked sources (Debian in obj-<triplet>), so each build folder is inside its copy.
copies=("$work/first/lumivane" "$work/second-folder/deeper/lumivane-$RANDOM")
for copy in "${copies[@]}"; do
    mkdir -p "$copy"
    tar -C "$source_dir" --exclude='./build*' --exclude='./.git' --exclude='./.cache' -cf - . | tar -C "$copy" -xf -
done

build() {
    "$cmake" -S "$1" -B "$1/build" -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF >"$1.log" 2>&1 &&
        "$cmake" --build "$1/build" --target lumivane lumivane-cli -j3 >>"$1.log" 2>&1
}
# Side by side, three jobs each: the two builds together take the share of the machine one build would.
build "${copies[0]}" &
first=$!
build "${copies[1]}"
second_status=$?
wait "$first"
first_status=$?
for status in "$first_status" "$second_status"; do
    if [ "$status" -ne 0 ]; then
        tail -n 30 "${copies[0]}.log" "${copies[1]}.log" >&2
        echo "FAIL: a build failed" >&2
        exit 1
    fi
done

for program in src/app/lumivane src/cli/lumivane-cli; do
    one="${copies[0]}/build/$program" two="${copies[1]}/build/$program"
    if cmp -s "$one" "$two"; then
        pass
    else
        fail "$(basename "$program") differs between the two builds: $(cmp "$one" "$two" 2>&1 | head -n 1)"
        diff <(readelf -n "$one" 2>&1) <(readelf -n "$two" 2>&1) >&2
        for copy in "${copies[@]}"; do
            if grep -a -q -F "$copy" "$copy/build/$program"; then
                echo "$(basename "$program") built in $copy holds that folder's path" >&2
            fi
        done
    fi
done

finish_checks
