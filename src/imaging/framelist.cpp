// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/framelist.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

qint64 frameIndexOf(const QString &fileName)
{
    static const QRegularExpression numbered(QStringLiteral("^frame_(\\d{1,18})\\.png$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = numbered.match(fileName);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

QStringList listFrameFiles(const QString &framesFolder)
{
    const QDir folder(framesFolder);
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral("frame_*.png")}, QDir::Files, QDir::Name);

    struct Frame
    {
        qint64 index;
        QString path;
    };
    std::vector<Frame> frames;
    frames.reserve(entries.size());
    for (const QFileInfo &entry : entries) {
        // Names of another shape get -1 and sort after the numbered ones. Without QDir::CaseSensitive the filter
        // matches FRAME_0001.PNG too; without QDir::Hidden dot files stay out.
        frames.push_back({frameIndexOf(entry.fileName()), entry.absoluteFilePath()});
    }

    // Plain string order puts frame_10000.png between frame_1000.png and frame_1001.png; the script must play
    // frames in the order they were extracted, so compare the numbers, and the full path only to break ties.
    std::sort(frames.begin(), frames.end(), [](const Frame &a, const Frame &b) {
        const bool aNumbered = a.index >= 0;
        const bool bNumbered = b.index >= 0;
        if (aNumbered != bNumbered)
            return aNumbered;
        if (a.index != b.index)
            return a.index < b.index;
        return a.path < b.path;
    });

    QStringList paths;
    paths.reserve(int(frames.size()));
    for (const Frame &frame : frames)
        paths.append(frame.path);
    return paths;
}
