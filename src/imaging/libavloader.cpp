// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/libavanimation.h"
#include "imaging/libavmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLibavLoader, "lumivane.imaging.libav", QtWarningMsg)

namespace {

// The module of this very program: from the build tree, the one built there (an installed one may be of another
// version); installed, the one in the library folder next to the programs' folder, never a path a user could make.
// The build tree is the nearest folder above the program that holds CMakeCache.txt and the built module.
QString modulePath()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        return QString();
#ifdef LUMIVANE_LIBAV_BUILT_MODULE
    for (QDir folder = QFileInfo(program).absoluteDir(); !folder.isRoot(); folder.cdUp()) {
        if (!folder.exists(QStringLiteral("CMakeCache.txt")))
            continue;
        const QString built = folder.filePath(QStringLiteral(LUMIVANE_LIBAV_BUILT_MODULE));
        if (QFileInfo::exists(built))
            return built;
        break;
    }
#endif
    return QDir::cleanPath(QFileInfo(program).absolutePath() + QStringLiteral("/" LUMIVANE_LIBAV_MODULE_FROM_PROGRAMS));
}

// Loaded once, by whichever thread asks first, and kept for the life of the program.
LibavModuleDecode moduleDecode()
{
    static const LibavModuleDecode decode = []() -> LibavModuleDecode {
#ifdef LUMIVANE_LIBAV_BUILT_MODULE
        const QString path = modulePath();
        if (path.isEmpty() || !QFileInfo::exists(path))
            return nullptr;
        QLibrary module(path);
        if (!module.load()) {
            qCWarning(lcLibavLoader) << "ffmpeg's libraries could not be loaded:" << module.errorString();
            return nullptr;
        }
        return reinterpret_cast<LibavModuleDecode>(module.resolve(LUMIVANE_LIBAV_MODULE_ENTRY));
#else
        return nullptr;
#endif
    }();
    return decode;
}

} // namespace

namespace LibavAnimation {

bool isAvailable()
{
    return moduleDecode() != nullptr;
}

Result<int> decode(const QString &path, Container container, const std::function<bool(QImage frame)> &handler)
{
    const LibavModuleDecode decode = moduleDecode();
    if (!decode)
        return Result<int>(Result<>::failure(QCoreApplication::translate(
                               "LibavAnimation", "This build of Lumivane decodes no GIF or APNG itself.")),
                           0);
    return decode(path, container, handler);
}

} // namespace LibavAnimation
