// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where the animation goes along one axis: against the near edge (kept a margin away), in the middle, or against
// the far edge.
enum class AnchorSide { Start, Middle, End };

// One of the nine placement presets. The key is the stable value: stored in theme options and the script, given
// on the command line, kept as the form's item data whatever caption the form shows.
struct AnchorPreset
{
    QString key;
    AnchorSide horizontal;
    AnchorSide vertical;
};

// The nine presets in the form's order, "center" first.
const QList<AnchorPreset> &anchorPresets();
QStringList anchorKeys();
// The preset of a key; "center" for any text that is not one of the nine.
const AnchorPreset &anchorPreset(const QString &key);
