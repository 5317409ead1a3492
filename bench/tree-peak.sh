# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the benchmarks. tree_peak CMD…: runs the command once and prints the peak resident memory of it and all
# its descendants together, in MiB, sampled every 20 ms; its output goes to $work/run.log.
# shellcheck disable=SC2154 # $work is the folder of the script that sources this one.
tree_peak() {
    "$@" >"$work/run.log" 2>&1 &
    local root=$! peak=0 now
    while kill -0 "$root" 2>/dev/null; do
        now=$(ps -e -o pid=,ppid=,rss= | awk -v root="$root" '
            { parent[$1] = $2; rss[$1] = $3 }
            END { for (p in rss) { q = p; while (q != "" && q != root && q != 1 && q != 0) q = parent[q];
                                   if (q == root) sum += rss[p] } print sum + 0 }')
        [ "$now" -gt "$peak" ] && peak=$now
        sleep 0.02
    done
    wait "$root" || { cat "$work/run.log" >&2; exit 1; }
    echo $((peak / 1024))
}
