#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lumivane runs pkexec as /usr/bin/pkexec, never through the PATH. Tests that need a stand-in run in a mount
# namespace of their own where this file is /usr/bin/pkexec (run-with-test-pkexec.sh puts it there): it runs the
# first other pkexec on the PATH, the stand-in the test put there, and refuses where there is none, as pkexec does
# for a request nobody may authorise.
self=/usr/bin/pkexec
IFS=: read -r -a folders <<<"${PATH:-}"
for folder in "${folders[@]}"; do
    candidate="$folder/pkexec"
    if [ -x "$candidate" ] && ! [ "$candidate" -ef "$self" ]; then
        exec "$candidate" "$@"
    fi
done
echo "pkexec (test stand-in): no pkexec stand-in on the PATH" >&2
exit 127
