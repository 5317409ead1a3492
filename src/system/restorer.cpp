// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/restorer.h"

#include "system/installer.h"
#include "system/previoustheme.h"

namespace {

// Between the theme's value and the initramfs rebuild. The theme must already be installed: selecting a missing one
// would leave Plymouth falling back to text at the next boot. Where plymouth-set-default-theme is missing, its
// edit of plymouthd.conf is done by hand, the same way: drop every Theme= line, then name the theme right below
// [Daemon], adding that section when there is none.
const char restoreScriptSelect[] = R"SH(PLY="/usr/share/plymouth/themes/$THEME/$THEME.plymouth"
CONF=/etc/plymouth/plymouthd.conf
LOGTAG='[install]'
echo "$LOGTAG Restoring previous theme: $THEME"
if [ ! -f "$PLY" ]; then echo "$LOGTAG ERROR: $PLY not found"; exit 1; fi
echo "$LOGTAG Selecting default Plymouth theme…"
if command -v update-alternatives >/dev/null 2>&1; then
  update-alternatives --set default.plymouth "$PLY" >/dev/null 2>&1 || true
fi
if command -v plymouth-set-default-theme >/dev/null 2>&1; then
  plymouth-set-default-theme "$THEME"
else
  echo "$LOGTAG plymouth-set-default-theme not found; writing Theme=$THEME into $CONF"
  mkdir -p /etc/plymouth
  grep -q '^\[Daemon\]' "$CONF" 2>/dev/null || echo '[Daemon]' >>"$CONF"
  sed -i -e '/^Theme[[:blank:]]*=/d' -e "s/^\[Daemon\]/&\nTheme=$THEME/" "$CONF"
fi
)SH";

} // namespace

QString composeRestoreScript(const QString &themeName)
{
    return QStringLiteral("set -e\nset -o pipefail\nTHEME=") + singleQuotedShellWord(themeName) + QLatin1Char('\n') +
           QString::fromUtf8(restoreScriptSelect) + initramfsRebuildScriptLines() +
           QStringLiteral("echo \"$LOGTAG Restore finished successfully.\"\n");
}

bool restorePreviousTheme(const LogSink &log, QString *error)
{
    const QString theme = recordedPreviousTheme();
    if (theme.isEmpty()) {
        logError(error, log, QStringLiteral("No previous boot splash is recorded."));
        return false;
    }
    emitLog(log, QStringLiteral("Restoring the previous boot splash: %1").arg(theme));
    return runPkexecScript(log, composeRestoreScript(theme), error);
}
