#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu entry and the software-centre metadata pass the freedesktop validators and agree with each other and
# with the build: the same id, the program that is installed, and a release entry for the version being built.
# DATA_DIR holds the files as the build merged them with po/, the ones that are installed: each text a user reads
# comes in German too.
# Usage: check-desktop-files.sh DATA_DIR APP_ID VERSION HOMEPAGE
set -uo pipefail
source "$(dirname "$0")/checks.sh"

data_dir=$1 app_id=$2 version=$3 homepage=$4
desktop="$data_dir/$app_id.desktop"
metainfo="$data_dir/$app_id.metainfo.xml"

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/setup-debian.sh installs it" >&2; exit 1; }
done

# The validator exits 0 on warnings; a warning still means some desktop ignores or misreads the entry. Hints
# (such as two main categories) are advice only.
if report=$(desktop-file-validate "$desktop" 2>&1); then pass; else fail "desktop-file-validate rejects $desktop"; fi
if grep -E ': (error|warning): ' <<<"$report" >&2; then fail "desktop-file-validate warns about $desktop"; else pass; fi

check "Type is Application" [ "$(desktop_value "$desktop" Type)" = Application ]
# Menus file an entry under each main category it names; two put the program in two menus.
main_categories=$(tr ';' '\n' <<<"$(desktop_value "$desktop" Categories)" |
    grep -c -x -E 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility')
check "Categories name one main category (got $main_categories)" [ "$main_categories" -eq 1 ]
# The window takes the files it is given, so a file manager may hand it pictures and animations.
check "Exec starts the installed program by name with the files given" [ "$(desktop_value "$desktop" Exec)" = "lumivane %F" ]
check "Icon names the installed icon" [ "$(desktop_value "$desktop" Icon)" = "$app_id" ]
check "the entry does not open a terminal" [ "$(desktop_value "$desktop" Terminal)" = false ]
for key in GenericName Comment Keywords; do
    german=$(desktop_value "$desktop" "${key}[de]")
    check "$key has a German translation of its own (got '$german')" \
        [ -n "$german" ] && [ "$german" != "$(desktop_value "$desktop" "$key")" ]
done
check "the German comment is the catalogue's" \
    [ "$(desktop_value "$desktop" "Comment[de]")" = "Aus einem Bild und einer Animation einen Plymouth-Startbildschirm machen" ]

if appstreamcli validate --no-net "$metainfo" >&2; then pass; else fail "appstreamcli validate rejects $metainfo"; fi

xml=$(tr '\n' ' ' <"$metainfo")
first() { grep -o -E "$1" <<<"$xml" | head -n 1; }
check "the component id is $app_id" [ "$(first '<id>[^<]*</id>')" = "<id>$app_id</id>" ]
check "the launchable is the desktop entry" \
    [ "$(first '<launchable type="desktop-id">[^<]*</launchable>')" = "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" ]
check "the home page is $homepage" [ "$(first '<url type="homepage">[^<]*</url>')" = "<url type=\"homepage\">$homepage</url>" ]
check "the metainfo names its developer" grep -q -E '<developer id="[^"]+"> *<name>[^<]+</name>' <<<"$xml"
check "the metainfo asks for a screen of at least 768 pixels" \
    grep -q -F '<display_length compare="ge">768</display_length>' <<<"$xml"
check "a default screenshot is given" grep -q -E '<screenshot type="default">' <<<"$xml"
screenshot=$(first '<image[^>]*>[^<]*</image>' | sed -E 's/<[^>]*>//g')
case $screenshot in
    "$homepage"?*.png) pass ;;
    *) fail "the screenshot is no PNG under the home page (got '$screenshot')" ;;
esac

# Software centres show the first release as the current one: it has to be the version being built, with a
# real date, or the store page advertises an old version.
newest=$(first '<release [^>]*>')
newest_version=$(sed -E -n 's/.* version="([^"]*)".*/\1/p' <<<"$newest")
newest_date=$(sed -E -n 's/.* date="([^"]*)".*/\1/p' <<<"$newest")
check "the newest release is $version (got '$newest_version')" [ "$newest_version" = "$version" ]
if [ "$(date -d "$newest_date" +%F 2>/dev/null)" = "$newest_date" ]; then
    pass
else
    fail "the newest release has no valid YYYY-MM-DD date (got '$newest_date')"
fi

# Each text of the component that a software centre shows has its German line: the summary, every paragraph and
# item of the description, the caption, the keywords other than the program's name.
component=$(sed -E 's|<releases>.*</releases>||' <<<"$xml")
for element in summary p li caption keyword; do
    english=$(grep -o -E "<$element>" <<<"$component" | wc -l)
    german=$(grep -o -E "<$element xml:lang=\"de\">" <<<"$component" | wc -l)
    if [ "$element" = keyword ]; then english=$(grep -o -E '<keyword>' <<<"$component" | wc -l); fi
    check "every $element has a German translation ($german of $english)" [ "$english" -gt 0 ] && [ "$german" -eq "$english" ]
done
check "the German summary is the catalogue's" grep -q -F \
    '<summary xml:lang="de">Plymouth-Startbildschirme aus einem Bild und einer Animation erstellen</summary>' <<<"$xml"

finish_checks
