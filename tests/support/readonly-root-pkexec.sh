#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A stand-in for pkexec, for tests that run as root: it runs its request as root, the way pkexec would, but inside a
# bwrap sandbox that sees this machine's whole file system read-only (only /dev stays as it is), so a request that
# goes wrong cannot change anything. Put a link named "pkexec" to this file first on the PATH.
#
# Like pkexec it clears the environment (PATH, HOME, USER, LOGNAME, SHELL and PKEXEC_UID remain) and starts the
# program in "/". Every request is appended to $LUMIVANE_PKEXEC_RECORD, when set, as NUL-terminated
# fields: the argument count, then the arguments. Without root it refuses, as a pkexec whose password prompt was
# dismissed does (exit code 126). $LUMIVANE_PKEXEC_WRITABLE, when set, names one folder that stays writable: where a
# request hands its result back to the caller. $LUMIVANE_PKEXEC_UID, when set, is the PKEXEC_UID the request sees:
# the user who asked, where a test plays one.
set -u
if [ -n "${LUMIVANE_PKEXEC_RECORD:-}" ]; then
    printf '%s\0' "$#" "$@" >>"$LUMIVANE_PKEXEC_RECORD"
fi
caller=$(id -u)
if [ "$caller" -ne 0 ]; then
    echo "pkexec stand-in: runs requests as root only when the test is root" >&2
    exit 126
fi
[ $# -gt 0 ] || { echo "pkexec stand-in: no program given" >&2; exit 127; }
writable=()
if [ -n "${LUMIVANE_PKEXEC_WRITABLE:-}" ]; then
    writable=(--bind "$LUMIVANE_PKEXEC_WRITABLE" "$LUMIVANE_PKEXEC_WRITABLE")
fi
exec bwrap --ro-bind / / --dev-bind /dev /dev --proc /proc "${writable[@]}" \
    --clearenv --setenv PATH /usr/sbin:/usr/bin:/sbin:/bin --setenv HOME /root --setenv USER root \
    --setenv LOGNAME root --setenv SHELL /bin/bash --setenv PKEXEC_UID "${LUMIVANE_PKEXEC_UID:-$caller}" \
    --chdir / -- "$@"
