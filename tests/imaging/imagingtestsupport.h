// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/imagemagick.h"
#include "base/processrunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Helpers shared by the imaging tests: real ImageMagick and ffmpeg make the fixtures, and a PNG's header tells what
// was written.

namespace ImagingTest {

// Runs the real ImageMagick found on the PATH; fixtures are made with the same program the code under test uses.
inline bool magick(const QStringList &arguments, QString *errors = nullptr)
{
    QString output;
    QString messages;
    const bool ok = runProcess(findImageMagick(), arguments, &output, &messages);
    if (errors)
        *errors = messages;
    return ok;
}

inline bool ffmpeg(const QStringList &arguments, QString *errors = nullptr)
{
    QString output;
    QString messages;
    const bool ok =
        runProcess(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                   QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments,
                   &output, &messages);
    if (errors)
        *errors = messages;
    return ok;
}

struct PngHeader
{
    int bitDepth = -1;
    int colourType = -1;
};

// Bit depth and colour type from the IHDR chunk, which a PNG must carry first.
inline PngHeader pngHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(26);
    if (head.size() < 26 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    return {uchar(head.at(24)), uchar(head.at(25))};
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything below a folder, hidden entries and links included: relative path to content, "<folder>" for folders
// and "-> target" for links.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry(path);
        const QString name = root.relativeFilePath(path);
        if (entry.isSymLink())
            entries.insert(name, "-> " + entry.symLinkTarget().toUtf8());
        else if (entry.isDir())
            entries.insert(name, "<folder>");
        else
            entries.insert(name, readFile(path));
    }
    return entries;
}

inline QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Replaces the PATH for the lifetime of the object, so a test can run the code as if a program were not installed.
class PathOverride
{
public:
    explicit PathOverride(const QString &path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }
    PathOverride(const PathOverride &) = delete;
    PathOverride &operator=(const PathOverride &) = delete;

private:
    QByteArray m_saved;
};

// A folder of links to just the named programs, as found on the current PATH.
inline bool linkPrograms(const QString &folder, const QStringList &programs)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &program : programs) {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty() || !QFile::link(found, QDir(folder).filePath(program)))
            return false;
    }
    return true;
}

} // namespace ImagingTest
