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

// The user's languages in their order of preference, up to English: the texts are written in English, so a user who
// puts it before German wants English, and no catalogue of a language further down may take its place. Names Qt
// does not know (and C) stand for no language.
QList<QLocale> wantedLanguages(const QLocale &locale)
{
    QList<QLocale> languages;
    for (const QString &name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English)
            break;
        if (language.language() != QLocale::C)
            languages << language;
    }
    return languages;
}

bool installTranslator(QCoreApplication *app, const QLocale &language, const QString &catalogue, const QString &folder)
{
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(translatorName));
    if (!translator->load(language, catalogue, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    qCDebug(lcTranslation) << "Texts from" << translator->filePath();
    return true;
}

// Lumivane's catalogue of the language from the first folder that has it, and Qt's standard buttons in the same
// language: a window in one language with buttons in another would read as a fault.
bool installCatalogues(QCoreApplication *app, const QLocale &language, const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (!installTranslator(app, language, QStringLiteral("lumivane"), folder))
            continue;
        // Installed last, it is asked first; it holds none of our texts.
        installTranslator(app, language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return true;
    }
    return false;
}

} // namespace

bool installTranslations(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    removeEarlierTranslators(app);
    const QStringList folders = catalogueFolders();
    for (const QLocale &language : wantedLanguages(locale)) {
        if (installCatalogues(app, language, folders))
            return true;
    }
    // English, wanted or taken where Lumivane does not speak the user's language. Its texts are the source texts;
    // its catalogue gives them the singular that a count of one needs ("1 frame").
    if (!installCatalogues(app, QLocale(QLocale::English), folders))
        qCDebug(lcTranslation) << "No catalogue for" << locale.uiLanguages() << "nor English in" << folders;
    return false;
}
