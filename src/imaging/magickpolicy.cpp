// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/magickpolicy.h"

#include "base/diskspace.h"
#include "base/processrunner.h"
#include "base/runmark.h"
#include "imaging/animationbudget.h"
#include "imaging/memoryreservation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

Q_LOGGING_CATEGORY(lcMagickPolicy, "lumivane.imaging.policy", QtWarningMsg)

namespace {

// The frames as read and as coalesced are all held until the last one is written.
constexpr qint64 frameCopies = 2;
constexpr qint64 headroomBytes = 64 * 1024 * 1024;

qint64 saturatingBytes(double value)
{
    return value >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(value);
}

// The most one frame may need when the animation's size is unknown: a canvas as large as the budget allows.
qint64 largestFrameCache()
{
    return AnimationBudget::largestCanvasPixels * MagickPolicy::mostBytesPerPixel * frameCopies + headroomBytes;
}

// An environment limit the user set lowers ours; one we cannot read is replaced.
void lowerLimit(QProcessEnvironment &environment, const QString &name, qint64 bytes)
{
    const qint64 users = MagickPolicy::parseLimit(environment.value(name));
    environment.insert(name, QString::number(users >= 0 ? qMin(users, bytes) : bytes));
}

const QString folderStem = QStringLiteral("lumivane-magick");

struct Span
{
    qsizetype begin;
    qsizetype end;
};

std::vector<Span> commentSpans(const QString &text)
{
    std::vector<Span> spans;
    qsizetype from = 0;
    for (;;) {
        const qsizetype begin = text.indexOf(QLatin1String("<!--"), from);
        if (begin < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1String("-->"), begin + 4);
        const qsizetype end = close < 0 ? text.size() : close + 3;
        spans.push_back({begin, end});
        from = end;
    }
    return spans;
}

bool insideComment(const std::vector<Span> &comments, qsizetype position)
{
    return std::any_of(comments.begin(), comments.end(),
                       [position](const Span &span) { return position >= span.begin && position < span.end; });
}

// The limit a resource should have for the budget; -1 for resources this budget does not cover.
qint64 neededLimit(const QString &resource, const MagickPolicy::Budget &budget)
{
    if (resource == QLatin1String("memory"))
        return qMin(budget.pixelCacheBytes, budget.memoryCeiling);
    // The memory-mapped cache and the disk cache are both files in the temporary folder.
    if (resource == QLatin1String("map") || resource == QLatin1String("disk"))
        return budget.frameCacheBytes;
    if (resource == QLatin1String("list-length"))
        return budget.listLength;
    return -1;
}

} // namespace

MagickPolicy::~MagickPolicy() = default;

Result<> MagickPolicy::prepare(const QString &magick, const AnimationInfo &animation, qint64 memoryCeiling,
                               qint64 bytesPerPixel)
{
    m_folder.reset();
    m_environment = QProcessEnvironment();
    m_raised = false;

    // The name is the mark from the moment the folder exists: a run killed at any point leaves one the next knows.
    auto folder = std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(RunMark::markedName(folderStem, QStringLiteral("XXXXXX"))));
    if (!folder->isValid())
        return Result<>::failure(withDiskProblem(
            tr("Cannot make a temporary folder for ImageMagick in %1: %2").arg(QDir::tempPath(), folder->errorString()),
            {QDir::tempPath()}));

    // ImageMagick names its own files after MAGICK_TEMPORARY_PATH; the delegates it runs (ffmpeg for an APNG)
    // take TMPDIR.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MAGICK_TEMPORARY_PATH"), folder->path());
    environment.insert(QStringLiteral("TMPDIR"), folder->path());
    // Under a limit of its address space, glibc's 64 MiB reserved for every thread's own heap would count as if
    // used; two heaps serve ImageMagick's threads as well.
    environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("2"));

    Budget budget = budgetFor(animation, bytesPerPixel);
    if (memoryCeiling > 0)
        budget.memoryCeiling = memoryCeiling;
    if (budget.frameCacheBytes <= 0)
        budget.frameCacheBytes = largestFrameCache();
    // The environment can lower the policy's caps but never raise them; with the policy raised to the same value
    // where it is lower, map and disk come out at exactly what one frame needs.
    lowerLimit(environment, QStringLiteral("MAGICK_MAP_LIMIT"), budget.frameCacheBytes);
    lowerLimit(environment, QStringLiteral("MAGICK_DISK_LIMIT"), budget.frameCacheBytes);
    m_folder = std::move(folder);
    m_environment = environment;

    const QString policyPath = budget.pixelCacheBytes > 0 ? loadedPolicyPath(magick) : QString();
    QFile policyFile(policyPath);
    if (policyPath.isEmpty() || !policyFile.open(QIODevice::ReadOnly))
        return Result<>::success();
    const QString policy = QString::fromUtf8(policyFile.readAll());
    const QString raised = raiseResourceLimits(policy, budget);
    if (raised == policy)
        return Result<>::success();
    QFile copy(m_folder->filePath(QStringLiteral("policy.xml")));
    // Without the copy the system's policy serves, and ImageMagick says so when a limit stops it.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(raised.toUtf8()) < 0 || !copy.flush())
        return Result<>::success();
    copy.close();

    // ImageMagick searches MAGICK_CONFIGURE_PATH before its own folders and takes the first value it finds for each
    // resource, so the private copy must come first; the user's own folders keep serving everything else.
    const QString userFolders = m_environment.value(QStringLiteral("MAGICK_CONFIGURE_PATH"));
    m_environment.insert(QStringLiteral("MAGICK_CONFIGURE_PATH"),
                         userFolders.isEmpty() ? m_folder->path() : m_folder->path() + QLatin1Char(':') + userFolders);
    qCDebug(lcMagickPolicy) << "raised the limits of" << policyPath << "in" << m_folder->path() << "for"
                            << budget.pixelCacheBytes << "bytes of pixel cache";
    m_raised = true;
    return Result<>::success();
}

QString MagickPolicy::temporaryFolder() const
{
    return m_folder ? m_folder->path() : QString();
}

void MagickPolicy::removeLeftovers()
{
    const QFileInfoList entries =
        QDir::temp().entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!RunMark::isNamedLeftover(entry.filePath(), folderStem))
            continue;
        qCDebug(lcMagickPolicy) << "removing" << entry.filePath() << "left by a process that is gone";
        QDir(entry.filePath()).removeRecursively();
    }
}

QProcessEnvironment MagickPolicy::environment() const
{
    return m_environment;
}

qint64 MagickPolicy::programBytes()
{
    return qint64(256) * 1024 * 1024 + qint64(QThread::idealThreadCount()) * 16 * 1024 * 1024;
}

qint64 MagickPolicy::bytesPerPixel(const QString &magick, const ProcessLimits &limits)
{
    const Result<ProcessOutput> version = runProcess(magick, {QStringLiteral("-version")}, limits);
    static const QRegularExpression depth(QStringLiteral("\\bQ(8|16|32|64)\\b"));
    const QRegularExpressionMatch match = depth.match(version.value().standardOutput);
    if (!version.succeeded() || !match.hasMatch())
        return mostBytesPerPixel;
    const qint64 channelBytes = match.captured(1).toLongLong() / 8;
    // An HDRI build holds every channel as a float of at least four bytes, whatever its quantum depth.
    const bool hdri = version.value().standardOutput.contains(QLatin1String("HDRI"));
    return 4 * (hdri ? qMax<qint64>(4, channelBytes) : channelBytes);
}

MagickPolicy::Budget MagickPolicy::budgetFor(const AnimationInfo &animation, qint64 bytesPerPixel)
{
    Budget budget;
    if (!animation.canvas.isValid() || animation.canvas.isEmpty() || animation.frameCount <= 0)
        return budget;
    const double framePixels = double(animation.canvas.width()) * animation.canvas.height();
    budget.pixelCacheBytes =
        saturatingBytes(framePixels * animation.frameCount * bytesPerPixel * frameCopies + headroomBytes);
    budget.frameCacheBytes = saturatingBytes(framePixels * bytesPerPixel * frameCopies + headroomBytes);
    budget.listLength = qint64(animation.frameCount) * frameCopies + 16;
    budget.memoryCeiling = MemoryReservation::machineFreeBytes() / 4 * 3;
    return budget;
}

QString MagickPolicy::raiseResourceLimits(const QString &policy, const Budget &budget)
{
    static const QRegularExpression element(QStringLiteral("<policy\\b[^>]*>"));
    static const QRegularExpression attribute(
        QStringLiteral("\\b(domain|name|value)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));

    const std::vector<Span> comments = commentSpans(policy);
    QString result;
    qsizetype copied = 0;
    for (QRegularExpressionMatchIterator elements = element.globalMatch(policy); elements.hasNext();) {
        const QRegularExpressionMatch match = elements.next();
        if (insideComment(comments, match.capturedStart()))
            continue;

        QString domain;
        QString name;
        QString value;
        qsizetype valueStart = -1;
        qsizetype valueLength = 0;
        const QString tag = match.captured();
        for (QRegularExpressionMatchIterator attributes = attribute.globalMatch(tag); attributes.hasNext();) {
            const QRegularExpressionMatch pair = attributes.next();
            const int quoted = pair.capturedStart(2) >= 0 ? 2 : 3;
            const QString key = pair.captured(1);
            if (key == QLatin1String("domain")) {
                domain = pair.captured(quoted);
            } else if (key == QLatin1String("name")) {
                name = pair.captured(quoted);
            } else {
                value = pair.captured(quoted);
                valueStart = pair.capturedStart(quoted);
                valueLength = pair.capturedLength(quoted);
            }
        }
        if (domain != QLatin1String("resource") || valueStart < 0)
            continue;
        const qint64 needed = neededLimit(name, budget);
        const qint64 current = parseLimit(value);
        if (needed < 0 || current < 0 || needed <= current)
            continue;

        const qsizetype absoluteValueStart = match.capturedStart() + valueStart;
        result += QStringView(policy).mid(copied, absoluteValueStart - copied);
        result += QString::number(needed);
        copied = absoluteValueStart + valueLength;
    }
    if (copied == 0)
        return policy;
    result += QStringView(policy).mid(copied);
    return result;
}

qint64 MagickPolicy::parseLimit(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.compare(QLatin1String("unlimited"), Qt::CaseInsensitive) == 0)
        return std::numeric_limits<qint64>::max();

    static const QRegularExpression form(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*([kKMGTPE]?)(i?)[BP]?$"));
    const QRegularExpressionMatch match = form.match(trimmed);
    if (!match.hasMatch())
        return -1;
    static const QString prefixes = QStringLiteral("KMGTPE");
    const QString prefix = match.captured(2).toUpper();
    const int power = prefix.isEmpty() ? 0 : int(prefixes.indexOf(prefix)) + 1;
    const double base = match.captured(3).isEmpty() ? 1000.0 : 1024.0;
    return saturatingBytes(match.captured(1).toDouble() * std::pow(base, power));
}

QString MagickPolicy::loadedPolicyPath(const QString &magick)
{
    const Result<ProcessOutput> listing = runProcess(magick, {QStringLiteral("-list"), QStringLiteral("policy")});
    if (!listing.succeeded())
        return QString();
    const QString &output = listing.value().standardOutput;
    static const QRegularExpression pathLine(QStringLiteral("^Path:\\s*(.+?)\\s*$"),
                                             QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator lines = pathLine.globalMatch(output); lines.hasNext();) {
        const QString path = lines.next().captured(1);
        // ImageMagick lists its compiled-in defaults as "[built-in]".
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

bool MagickPolicy::isResourceLimitError(const QString &message)
{
    static const QRegularExpression exhausted(
        QStringLiteral("cache resources exhausted|memory allocation failed|unable to extend (pixel )?cache|"
                       "pixel cache allocation failed|width or height exceeds limit|list length exceeds limit"),
        QRegularExpression::CaseInsensitiveOption);
    return exhausted.match(message).hasMatch();
}
