#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage (inside a private mount namespace, e.g. under `unshare -rm`): full-disk-rerun.sh REPORT SLACK COMMAND...
# Mounts a small tmpfs on REPORT/disk, runs COMMAND once with room to spare, fills the disk but for SLACK bytes and
# runs COMMAND again. The file system lives only in this namespace, so everything the test needs to see goes to
# REPORT: a listing of REPORT/disk/out before and after the second run (type, size and SHA-256 of every entry, link
# targets), the second run's exit code and standard error, and the entries of REPORT/disk/out at the end. With
# FULL_DISK_TEMPORARY=1 the temporary folder is on the small disk too (REPORT/disk/tmp), and its entries at the end
# go to REPORT/tmp-entries.
set -u
report=$1
slack=$2
shift 2
disk=$report/disk

mount -t tmpfs -o size=4m lumivane-full-disk "$disk" || exit 90
if [ "${FULL_DISK_TEMPORARY:-0}" = 1 ]; then
    mkdir "$disk/tmp" || exit 93
    export TMPDIR=$disk/tmp
fi

listing() {
    (cd "$disk/out" && find . -mindepth 1 -printf '%y %p %s %l\n' | LC_ALL=C sort &&
        find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

"$@" >/dev/null 2>"$report/first.err" || exit 91
listing >"$report/before"

# dd stops when the disk is full; then give back what the test asked for.
dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null
if [ "$slack" -gt 0 ]; then
    truncate -s "-$slack" "$disk/filler" || exit 92
fi

"$@" >/dev/null 2>"$report/second.err"
echo $? >"$report/second.exit"
listing >"$report/after"
ls -A "$disk/out" >"$report/out-entries"
if [ "${FULL_DISK_TEMPORARY:-0}" = 1 ]; then
    ls -A "$disk/tmp" >"$report/tmp-entries"
fi
