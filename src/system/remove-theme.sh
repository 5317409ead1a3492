# SPDX-License-Identifier: GPL-3.0-or-later
# Removes a boot splash that Lumivane installed. Run as root through pkexec as "bash <this file> THEME". Only a
# real folder under the themes folder that holds our descriptor and manifest is removed, never the default theme,
# and nothing is followed through a symbolic link.
set -e
set -o pipefail
LOGTAG='[install]'
THEME="$1"
case "$THEME" in
  '' | [!a-z0-9]* | *[!a-z0-9-]*) echo "$LOGTAG ERROR: not the name of a theme Lumivane installs: $THEME"; exit 2 ;;
esac
DIR="/usr/share/plymouth/themes/$THEME"
PLY="$DIR/$THEME.plymouth"
if [ -L "$DIR" ] || [ ! -d "$DIR" ]; then echo "$LOGTAG ERROR: $DIR is not a theme folder"; exit 1; fi
if [ -L "$PLY" ] || [ ! -f "$PLY" ] || [ -L "$DIR/files.txt" ] || [ ! -f "$DIR/files.txt" ] ||
  ! grep -qx 'ModuleName=script' "$PLY" || ! grep -qx "ScriptFile=$DIR/$THEME.script" "$PLY"; then
  echo "$LOGTAG ERROR: $THEME was not installed by Lumivane; it is left as it is"
  exit 1
fi
CURRENT=
if command -v plymouth-set-default-theme >/dev/null 2>&1; then CURRENT=$(plymouth-set-default-theme || true); fi
if [ -z "$CURRENT" ] && [ -f /etc/plymouth/plymouthd.conf ]; then
  CURRENT=$(sed -n 's/^[[:blank:]]*Theme[[:blank:]]*=[[:blank:]]*//p' /etc/plymouth/plymouthd.conf | tail -n 1)
fi
if [ "$CURRENT" = "$THEME" ]; then
  echo "$LOGTAG ERROR: $THEME is the default boot splash; make another theme the default first"
  exit 1
fi
echo "$LOGTAG Removing $DIR…"
rm -rf --one-file-system -- "$DIR"
if [ -e "$DIR" ] || [ -L "$DIR" ]; then echo "$LOGTAG ERROR: $DIR is still there"; exit 1; fi
echo "$LOGTAG Removed $THEME."
