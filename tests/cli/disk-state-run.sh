#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage (inside a private mount namespace, e.g. under `unshare -rm`): disk-state-run.sh REPORT STATE COMMAND...
# Mounts a small tmpfs on REPORT/disk with the folders out/ and tmp/ on it, puts it in the STATE named below, runs
# COMMAND once with TMPDIR set to the temporary folder and records its exit code (REPORT/exit), its standard error
# (REPORT/errors) and the entries left in both folders (REPORT/out-entries, REPORT/tmp-entries). The file system
# lives only in this namespace, so everything the test needs to see goes to REPORT.
#   full:             no space left but for what the small files of a theme take, not its frames; the temporary
#                     folder elsewhere (REPORT/tmp)
#   no-inodes:        space enough, but inodes only for the two folders
#   read-only:        the whole disk mounted read-only
#   temporary-inodes: the output folder elsewhere (REPORT/out), inodes on the disk only for the two folders
set -u
report=$1
state=$2
shift 2
disk=$report/disk
out=$disk/out
tmp=$disk/tmp

case $state in
no-inodes | temporary-inodes) options=size=16m,nr_inodes=3 ;;
*) options=size=4m ;;
esac
mount -t tmpfs -o "$options" lumivane-disk-state "$disk" || exit 90
mkdir "$disk/out" "$disk/tmp" || exit 93
case $state in
full)
    # dd stops when the disk is full; then give back room for the lock, the staging folder and the background.
    dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null
    truncate -s -65536 "$disk/filler" || exit 92
    tmp=$report/tmp
    mkdir -p "$tmp" || exit 93
    ;;
read-only) mount -o remount,ro "$disk" || exit 92 ;;
temporary-inodes)
    out=$report/out
    mkdir -p "$out" || exit 93
    ;;
esac

TMPDIR=$tmp "$@" >/dev/null 2>"$report/errors"
echo $? >"$report/exit"
ls -A "$out" >"$report/out-entries"
ls -A "$tmp" >"$report/tmp-entries"
