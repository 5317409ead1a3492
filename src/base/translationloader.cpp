// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/translationloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslation, "lumivane.translation", QtWarningMsg)

namespace {

// Marks the translators this file installed, so that a second call replaces them instead of stacking more.
const char *const translatorName = "lumivane-translator";

// A program run from its build folder finds the catalogue at the top of that folder, the one that holds
// CMakeCache.txt, however deep below it the program (or a test) was built. The path is found, not compiled in, so
// that two builds in different folders give the same bytes. Only a build folder of the program's own owner counts:
// a CMakeCache.txt that someone else put in a shared folder above an installed program gives it no texts.
QString buildFolderCatalogues(const QString &programs)
{
    const uint owner = QFileInfo(QCoreApplication::applicationFilePath()).ownerId();
    for (QDir folder(programs);;) {
        const QFileInfo cache(folder.filePath(QStringLiteral("CMakeCache.txt")));
        if (cache.isFile())
            return cache.ownerId() == owner ? folder.filePath(QStringLiteral("translations")) : QString();
        if (!folder.cdUp())
            return QString();
    }
}

QStringList catalogueFolders()
{
    const QString programs = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    if (programs.isEmpty())
        return {};
    QStringList folders;
    const QString build = buildFolderCatalogues(programs);
    if (!build.isEmpty())
        folders << build;
    folders << QDir::cleanPath(programs + QStringLiteral("/" LUMIVANE_CATALOGUES_FROM_PROGRAMS));
    return folders;
}

void removeEarlierTranslators(QCoreApplication *app)
{
    const QList<QTranslator *> translators =
        app->findChildren<QTranslator *>(QLatin1String(translatorName), Qt::FindDirectChildrenOnly);
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool installTranslator(QCoreApplication *app, const QLocale &locale, const QString &catalogue, const QString &folder)
{
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(translatorName));
    if (!translator->load(locale, catalogue, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    qCDebug(lcTranslation) << "Texts from" << translator->filePath();
    return true;
}

} // namespace

bool installTranslations(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    removeEarlierTranslators(app);
    // Qt's catalogue first: a translator installed later is asked first, so our own texts win where both have one.
    installTranslator(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QStringList folders = catalogueFolders();
    for (const QString &folder : folders) {
        if (installTranslator(app, locale, QStringLiteral("lumivane"), folder))
            return true;
    }
    qCDebug(lcTranslation) << "No catalogue for" << locale.uiLanguages() << "in" << folders;
    return false;
}
