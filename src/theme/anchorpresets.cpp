// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/anchorpresets.h"

// Keeps the placement presets in one static list, built on the first call, which the key list and
// the lookup both walk, so the two cannot disagree on order or content.
const QList<AnchorPreset> &anchorPresets()
{
    using S = AnchorSide;
    // Horizontal side first, then vertical, the reverse of the key's wording: "top-right" is End,
    // Start.
    static const QList<AnchorPreset> presets{
        {QStringLiteral("center"), S::Middle, S::Middle},    {QStringLiteral("bottom-center"), S::Middle, S::End},
        {QStringLiteral("top-center"), S::Middle, S::Start}, {QStringLiteral("left-center"), S::Start, S::Middle},
        {QStringLiteral("right-center"), S::End, S::Middle}, {QStringLiteral("bottom-left"), S::Start, S::End},
        {QStringLiteral("bottom-right"), S::End, S::End},    {QStringLiteral("top-left"), S::Start, S::Start},
        {QStringLiteral("top-right"), S::End, S::Start},
    };
    return presets;
}

QStringList anchorKeys()
{
    QStringList keys;
    for (const AnchorPreset &preset : anchorPresets())
        keys << preset.key;
    return keys;
}

const AnchorPreset &anchorPreset(const QString &key)
{
    for (const AnchorPreset &preset : anchorPresets()) {
        if (preset.key == key)
            return preset;
    }
    // Relies on "center" staying first and on the list not being empty, which constFirst requires.
    return anchorPresets().constFirst();
}
