#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with test-pkexec.sh bound over /usr/bin/pkexec in a mount namespace of its own, so that the
# pkexec stand-ins the test puts on its PATH are what Lumivane's fixed /usr/bin/pkexec runs. Nothing else of the
# file system changes: everything is bound as it is. As root the namespace is a mount namespace only; otherwise bwrap
# makes a user namespace that keeps the user's own ids.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -gt 0 ] || { echo "usage: run-with-test-pkexec.sh PROGRAM [ARGUMENT]..." >&2; exit 2; }
exec bwrap --dev-bind / / --ro-bind "$here/test-pkexec.sh" /usr/bin/pkexec --die-with-parent -- "$@"
