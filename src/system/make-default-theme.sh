# SPDX-License-Identifier: GPL-3.0-or-later
# Makes an installed boot splash the default and rebuilds the initramfs. Run as root through pkexec as
# "bash <this file> THEME"; the name is checked here again, whatever the caller checked.
set -e
set -o pipefail
LOGTAG='[install]'
THEME="$1"
case "$THEME" in
  '' | [!A-Za-z0-9]* | *[!A-Za-z0-9._+-]*) echo "$LOGTAG ERROR: not a theme name: $THEME"; exit 2 ;;
esac
PLY="/usr/share/plymouth/themes/$THEME/$THEME.plymouth"
CONF=/etc/plymouth/plymouthd.conf
if [ ! -f "$PLY" ]; then echo "$LOGTAG ERROR: $PLY not found"; exit 1; fi
echo "$LOGTAG Making $THEME the default boot splash…"
if command -v update-alternatives >/dev/null 2>&1; then
  update-alternatives --set default.plymouth "$PLY" >/dev/null 2>&1 || true
fi
if command -v plymouth-set-default-theme >/dev/null 2>&1; then
  plymouth-set-default-theme "$THEME"
  NOW=$(plymouth-set-default-theme)
else
  echo "$LOGTAG plymouth-set-default-theme not found; writing Theme=$THEME into $CONF"
  mkdir -p /etc/plymouth
  grep -q '^\[Daemon\]' "$CONF" 2>/dev/null || echo '[Daemon]' >>"$CONF"
  sed -i -e '/^Theme[[:blank:]]*=/d' -e "s/^\[Daemon\]/&\nTheme=$THEME/" "$CONF"
  NOW=$(sed -n 's/^Theme[[:blank:]]*=[[:blank:]]*//p' "$CONF" | tail -n 1)
fi
if [ "$NOW" != "$THEME" ]; then echo "$LOGTAG ERROR: the default boot splash is still ${NOW:-unset}"; exit 1; fi
# @INITRAMFS_REBUILD@
echo "$LOGTAG $THEME is now the default boot splash."
