// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/processrunner.h"
#include "imaging/imagemagick.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSize>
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

// An APNG of solid RGB frames, each shown for its delay in milliseconds: written chunk by chunk, since neither
// ImageMagick 6 nor ffmpeg's encoder keeps unequal delays. The first frame is the default image too.
inline bool writeTimedApng(const QString &path, const QSize &size, const QList<QRgb> &colours,
                           const QList<int> &delaysMs)
{
    const auto bigEndian = [](quint32 value, int bytes) {
        QByteArray out;
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xff);
        return out;
    };
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xffffffffu;
        for (const char byte : bytes) {
            crc ^= uchar(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xffffffffu;
    };
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return bigEndian(quint32(data.size()), 4) + type + data + bigEndian(crc32(type + data), 4);
    };
    const quint32 width = quint32(size.width());
    const quint32 height = quint32(size.height());
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", bigEndian(width, 4) + bigEndian(height, 4) + QByteArray("\x08\x02\x00\x00\x00", 5));
    png += chunk("acTL", bigEndian(quint32(colours.size()), 4) + bigEndian(0, 4));
    quint32 sequence = 0;
    for (int frame = 0; frame < colours.size(); ++frame) {
        png += chunk("fcTL", bigEndian(sequence++, 4) + bigEndian(width, 4) + bigEndian(height, 4) + bigEndian(0, 4) +
                                 bigEndian(0, 4) + bigEndian(quint32(delaysMs.value(frame)), 2) + bigEndian(1000, 2) +
                                 QByteArray(2, '\0'));
        const QRgb colour = colours.at(frame);
        QByteArray row(1, '\0');
        for (quint32 x = 0; x < width; ++x)
            row += char(qRed(colour)) + QByteArray(1, char(qGreen(colour))) + char(qBlue(colour));
        // qCompress puts the length in front of the zlib stream PNG wants.
        const QByteArray pixels = qCompress(row.repeated(int(height))).mid(4);
        png += frame == 0 ? chunk("IDAT", pixels) : chunk("fdAT", bigEndian(sequence++, 4) + pixels);
    }
    png += chunk("IEND", QByteArray());
    return writeFile(path, png);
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
