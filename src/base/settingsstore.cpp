// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/settingsstore.h"

namespace {

const QString organization = QStringLiteral("lumivane");
const QString application = QStringLiteral("lumivane");

// Older versions set no organisation name, so Qt filed the window's settings under its placeholder. The old file
// is only read, never changed or removed: an older version run again still finds what it wrote.
void importLegacySettings(QSettings &store)
{
    const QString marker = QStringLiteral("settings/legacyImported");
    if (store.value(marker).toBool())
        return;
    store.setValue(marker, true);
    const QString key = QString::fromLatin1(SettingsKeys::defaultOutputFolder);
    if (store.contains(key)) {
        store.sync();
        return;
    }
    const QSettings legacy(QStringLiteral("Unknown Organization"), application);
    const QString folder = legacy.value(key).toString();
    if (!folder.isEmpty())
        store.setValue(key, folder);
    store.sync();
}

} // namespace

std::unique_ptr<QSettings> openSettings()
{
    auto store = std::make_unique<QSettings>(organization, application);
    importLegacySettings(*store);
    return store;
}
