// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/selectionprobe.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

bool probeImageFile(const LogSink &log, const QString &path, const QString &tag)
{
    if (path.isEmpty()) {
        emitLog(log, QStringLiteral("[probe] %1: empty").arg(tag));
        return false;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        emitLog(log, QStringLiteral("[probe] %1: not a file: %2").arg(tag, path));
        return false;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        emitLog(log, QStringLiteral("[probe] %1: unreadable (no plugin/format?): %2").arg(tag, path));
        return false;
    }
    // Asked before decoding: once the image is read, some handlers no longer name their format.
    QString format = QString::fromLatin1(reader.format());
    const QImage image = reader.read();
    if (image.isNull()) {
        emitLog(log,
                QStringLiteral("[probe] %1: decoder returned null: %2 (err: %3)").arg(tag, path, reader.errorString()));
        return false;
    }
    if (format.isEmpty())
        format = QStringLiteral("unknown");
    emitLog(log, QStringLiteral("[probe] %1 OK: %2  (%3x%4, fmt %5)")
                     .arg(tag, info.fileName())
                     .arg(image.width())
                     .arg(image.height())
                     .arg(format));
    return true;
}

void probeSelections(const LogSink &log, const QString &background, const QString &animation)
{
    // Only a field that names a file gets probed, and only a file that cannot be read is worth a line: an empty
    // field is a form still being filled in, and a good file is what the picker already showed.
    const auto probe = [&log](const QString &text, const QString &tag) {
        const QString path = text.trimmed();
        if (path.isEmpty())
            return;
        QList<LogLine> lines;
        if (!probeImageFile([&lines](const LogLine &line) { lines << line; }, path, tag))
            for (const LogLine &line : std::as_const(lines))
                emitLog(log, line);
    };
    probe(background, QStringLiteral("BG"));
    probe(animation, QStringLiteral("ANIM"));
}
