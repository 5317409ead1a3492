#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under src/ includes a header of a layer above its own, or when code below the window includes a
# Qt Widgets header. Usage: check-layers.sh SRC_DIR QT_WIDGETS_INCLUDE_DIR
#        check-layers.sh --self-test SRC_DIR QT_WIDGETS_INCLUDE_DIR   (proves that a forbidden include is caught)
set -euo pipefail

# What each layer may include, itself among them. The window and the programs sit on top.
declare -A allowed=(
    [base]="base"
    [imaging]="base imaging"
    [theme]="base imaging theme"
    [system]="base imaging theme system"
    [bootcheck]="base imaging theme system bootcheck"
    [tasks]="base imaging theme system bootcheck tasks"
    [playback]="base imaging theme playback"
    [livetest]="base livetest"
    [gui]="base imaging theme system bootcheck tasks playback livetest gui"
    [app]="base imaging theme system bootcheck tasks playback livetest gui app"
    [cli]="base imaging theme system bootcheck tasks playback livetest cli"
)
widget_layers=" gui app "

check() {
    local src=$1 widgets=$2 failures=0 file layer line target
    [ -d "$widgets" ] || { echo "No Qt Widgets headers in $widgets"; return 2; }
    while IFS= read -r file; do
        layer=${file#"$src"/}
        layer=${layer%%/*}
        if [ -z "${allowed[$layer]+set}" ]; then
            echo "$file: the folder $layer is no known layer; add it to this check"
            failures=$((failures + 1))
            continue
        fi
        while IFS= read -r line; do
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z]+)/ ]]; then
                target=${BASH_REMATCH[1]}
                if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
                    echo "$file: $layer includes the $target layer above it: $line"
                    failures=$((failures + 1))
                fi
            elif [[ $widget_layers != *" $layer "* && $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(QtWidgets/)?([A-Za-z_]+)\> ]]; then
                target=${BASH_REMATCH[2]}
                if [ "$target" = QtWidgets ] || [ -e "$widgets/$target" ]; then
                    echo "$file: $layer is below the window but includes Qt Widgets: $line"
                    failures=$((failures + 1))
                fi
            fi
        done <"$file"
    done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
    if ((failures)); then
        echo "$failures forbidden include(s)."
        return 1
    fi
    echo "Every include keeps to the layers."
}

if [ "${1:-}" = --self-test ]; then
    src=$2 widgets=$3
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cp -r "$src" "$scratch/src"
    check "$scratch/src" "$widgets" >/dev/null || { echo "The real tree fails already; run the check itself."; exit 1; }
    # Each change alone must be caught.
    for injection in 'theme/themewriter.cpp:#include "tasks/themetask.h"' 'base/logsink.h:#include "imaging/imagemagick.h"' \
        'playback/themeanimation.cpp:#include <QWidget>' 'system/installer.cpp:#include <QtWidgets/QMessageBox>' \
        'tasks/themetask.cpp:#include "gui/mainwindow.h"' \
        'bootcheck/virtualmachine.cpp:#include "tasks/themetask.h"'; do
        file=${injection%%:*} text=${injection#*:}
        rm -rf "$scratch/try" && cp -r "$scratch/src" "$scratch/try"
        printf '%s\n' "$text" >>"$scratch/try/$file"
        if check "$scratch/try" "$widgets" >/dev/null; then
            echo "Not caught: $text in $file"
            exit 1
        fi
        echo "Caught: $text in $file"
    done
    exit 0
fi

check "$1" "$2"
