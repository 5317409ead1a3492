#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under src/ includes a header of a layer above its own, or when code below the window includes a
# Qt Widgets header. LAYERS_FILE is the table the build writes from src/CMakeLists.txt, the one list of layers: a line
# "LAYER: LAYER…" for what each layer may include, itself among them, and a line "widgets: LAYER…" for the layers
# that may include Qt Widgets.
# Usage: check-layers.sh LAYERS_FILE SRC_DIR QT_WIDGETS_INCLUDE_DIR
#        check-layers.sh --self-test LAYERS_FILE SRC_DIR QT_WIDGETS_INCLUDE_DIR   (proves that a forbidden include is
#        caught)
set -euo pipefail

declare -A allowed=()
widget_layers=" "

read_layers() {
    local layer rest
    [ -r "$1" ] || { echo "No table of layers in $1"; exit 2; }
    while IFS=: read -r layer rest; do
        [ -n "$layer" ] || continue
        if [ "$layer" = widgets ]; then
            widget_layers=" ${rest# } "
        else
            allowed[$layer]=${rest# }
        fi
    done <"$1"
}

check() {
    local src=$1 widgets=$2 failures=0 file layer line target
    [ -d "$widgets" ] || { echo "No Qt Widgets headers in $widgets"; return 2; }
    while IFS= read -r file; do
        layer=${file#"$src"/}
        layer=${layer%%/*}
        if [ -z "${allowed[$layer]+set}" ]; then
            echo "$file: the folder $layer is no known layer; declare it in src/CMakeLists.txt"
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
    read_layers "$2"
    src=$3 widgets=$4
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

read_layers "$1"
check "$2" "$3"
