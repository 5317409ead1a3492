// SPDX-License-Identifier: GPL-3.0-or-later
// Extracts the frames of one animation, as Generate does, and says what came of it and how much memory the whole
// run took: its own peak and that of the largest program it ran, whose sum bounds the peak of the process tree (one
// decoding program runs at a time).
#include "imaging/frameextractor.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/resource.h>

namespace {

qint64 ownPeakBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression peak(QStringLiteral("^VmHWM:\\s*(\\d+)\\s*kB"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    if (arguments.size() != 3) {
        out << "usage: extractprobe ANIMATION FRAMES-FOLDER\n";
        return 2;
    }
    const Result<ExtractedFrames> extracted = extractFrames({}, arguments.at(1), arguments.at(2), FrameExtraction());
    if (extracted.succeeded())
        out << "frames " << extracted.value().frameCount() << '\n';
    else
        out << "error " << QString(extracted.error()).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    out << "own-peak " << ownPeakBytes() << '\n';
    out << "child-peak " << qint64(children.ru_maxrss) * 1024 << '\n';
    return extracted.succeeded() ? 0 : 1;
}
