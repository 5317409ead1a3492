// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of the user's animation files while another program cuts the file short and writes it again, as an
// export still writing it or a download finishing does. Each reader runs in a child process of this test, so that a
// reader killed by SIGBUS (a mapped page past the file's new end) shows as a failed row rather than killing the run.
#include "imaging/animationinfo.h"
#include "imaging/chunkedfile.h"
#include "imaging/framedelays.h"
#include "imaging/gifcomposer.h"
#include "imaging/giflayout.h"
#include "imaging/webpanimation.h"
#include "imagingtestsupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace ImagingTest;

namespace {

const char childArgument[] = "--read-while-changing";
constexpr int childRounds = 300;

// What one read of the file gave, in a form to compare with the read of the untouched file; `error` is the failure
// in words, empty when the reader did not fail.
struct Outcome
{
    QString value;
    bool failed = false;
    QString error;
};

Outcome readWith(const QString &reader, const QString &path)
{
    Outcome outcome;
    if (reader == QLatin1String("probe")) {
        const AnimationInfo info = probeAnimation(path);
        outcome.value = QStringLiteral("%1x%2 %3 %4")
                            .arg(info.canvas.width())
                            .arg(info.canvas.height())
                            .arg(info.frameCount)
                            .arg(info.damage);
    } else if (reader == QLatin1String("delays")) {
        outcome.value = QString::number(readFrameDelays(path).size());
    } else if (reader == QLatin1String("layout")) {
        outcome.value = QString::number(readGifLayout(path).frames.size());
    } else {
        const auto count = [](const QImage &) { return true; };
        const Result<int> decoded =
            reader == QLatin1String("gif") ? GifComposer::decode(path, count) : WebpAnimation::decode(path, count);
        outcome.value = QString::number(decoded.value());
        outcome.failed = decoded.failed();
        outcome.error = decoded.error();
    }
    return outcome;
}

// Reads the file again and again while a thread cuts it to its first `keptBytes` and writes the rest back. Prints
// how the reads ended; exits with 1 when a reader failed without saying why.
int readWhileChanging(const QString &reader, const QString &path, qint64 keptBytes)
{
    const QByteArray whole = readFile(path);
    const Outcome untouched = readWith(reader, path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd < 0 || untouched.failed)
        return 2;
    std::atomic_bool stop{false};
    std::thread changer([&] {
        while (!stop) {
            if (::ftruncate(fd, keptBytes) != 0 ||
                ::pwrite(fd, whole.constData() + keptBytes, size_t(whole.size() - keptBytes), keptBytes) !=
                    whole.size() - keptBytes)
                break;
        }
    });
    int same = 0;
    int failures = 0;
    int silent = 0;
    for (int round = 0; round < childRounds; ++round) {
        const Outcome outcome = readWith(reader, path);
        if (outcome.failed) {
            ++failures;
            silent += outcome.error.isEmpty() ? 1 : 0;
        } else if (outcome.value == untouched.value) {
            ++same;
        }
    }
    stop = true;
    changer.join();
    ::close(fd);
    printf("%d reads as the whole file, %d failed, %d failed without a reason\n", same, failures, silent);
    return silent > 0 ? 1 : 0;
}

} // namespace

class ChangingFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readerSurvivesTheFileChanging_data();
    void readerSurvivesTheFileChanging();
    void shortReadSaysTheFileChanged();
    void wholeFileReadIsBounded();

private:
    QTemporaryDir m_folder;
    QString m_gif;
    QString m_apng;
    QString m_webp;
};

void ChangingFileTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A few hundred kilobytes, many pages of them, so the file's new end falls well before what a reader touches.
    m_gif = m_folder.filePath(QStringLiteral("dots.gif"));
    QVERIFY(writeFile(m_gif, gifOfDots(QSize(64, 64), 20000)));
    m_apng = m_folder.filePath(QStringLiteral("frames.png"));
    QList<QRgb> colours;
    QList<int> delays;
    for (int frame = 0; frame < 3000; ++frame) {
        colours << qRgb(frame % 256, (frame / 256) % 256, 7);
        delays << 40;
    }
    QVERIFY(writeTimedApng(m_apng, QSize(8, 8), colours, delays));
    m_webp = m_folder.filePath(QStringLiteral("pattern.webp"));
    QString errors;
    QVERIFY2(ffmpeg({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                     QStringLiteral("-i"), QStringLiteral("testsrc2=size=96x96:rate=25"), QStringLiteral("-frames:v"),
                     QStringLiteral("200"), QStringLiteral("-loop"), QStringLiteral("0"), m_webp},
                    &errors),
             qPrintable(errors));
    QVERIFY(QFileInfo(m_webp).size() > 64 * 1024);
}

void ChangingFileTest::readerSurvivesTheFileChanging_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("file");
    QTest::newRow("header probe, APNG") << QStringLiteral("probe") << QStringLiteral("frames.png");
    QTest::newRow("header probe, WebP") << QStringLiteral("probe") << QStringLiteral("pattern.webp");
    QTest::newRow("header probe, GIF") << QStringLiteral("probe") << QStringLiteral("dots.gif");
    QTest::newRow("frame delays, APNG") << QStringLiteral("delays") << QStringLiteral("frames.png");
    QTest::newRow("frame delays, GIF") << QStringLiteral("delays") << QStringLiteral("dots.gif");
    QTest::newRow("GIF layout") << QStringLiteral("layout") << QStringLiteral("dots.gif");
    QTest::newRow("GIF composer") << QStringLiteral("gif") << QStringLiteral("dots.gif");
    if (WebpAnimation::isAvailable())
        QTest::newRow("WebP decoder") << QStringLiteral("webp") << QStringLiteral("pattern.webp");
}

void ChangingFileTest::readerSurvivesTheFileChanging()
{
    QFETCH(QString, reader);
    QFETCH(QString, file);
    // A copy of its own for each row: the child leaves it whole or cut short.
    const QString path = m_folder.filePath(reader + QLatin1Char('-') + file);
    QVERIFY(QFile::copy(m_folder.filePath(file), path));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(childArgument), reader, path, QString::number(4096)});
    QVERIFY(child.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("the reader crashed: ") + output));
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
}

void ChangingFileTest::shortReadSaysTheFileChanged()
{
    const QString path = m_folder.filePath(QStringLiteral("cut.gif"));
    QVERIFY(QFile::copy(m_gif, path));
    ChunkedFile file(path, 4096);
    QVERIFY(file.isOpen());
    const qint64 size = file.size();
    QVERIFY(file.at(0, 6) != nullptr);
    QVERIFY(QFile::resize(path, 10000));
    // Within the chunk already read, then past the file's new end.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(file.at(0, 6)), 6), QByteArray("GIF89a"));
    QVERIFY(file.has(size - 16, 16));
    QCOMPARE(file.at(size - 16, 16), nullptr);
    QVERIFY(file.changed());
    QCOMPARE(file.errorString(), QStringLiteral("the file changed while it was read."));
    // Past the size it had when opened is no change, only a read that does not fit.
    ChunkedFile again(path);
    QCOMPARE(again.at(again.size() - 4, 8), nullptr);
    QVERIFY(!again.changed());

    // The decoders say it in their own words, with the file's name.
    // Larger than the decoder's chunk, so that it reads on after the cut.
    const QString gif = m_folder.filePath(QStringLiteral("whole.gif"));
    QVERIFY(writeFile(gif, gifOfDots(QSize(64, 64), 60000)));
    bool cut = false;
    const Result<int> decoded = GifComposer::decode(gif, [&](const QImage &) {
        if (!cut)
            cut = QFile::resize(gif, 200);
        return true;
    });
    QVERIFY(cut);
    QVERIFY(decoded.failed());
    QCOMPARE(decoded.error(), gif + QStringLiteral(": the file changed while it was read."));
}

void ChangingFileTest::wholeFileReadIsBounded()
{
    const Result<QByteArray> refused = ChunkedFile::readAll(m_webp, 1024);
    QVERIFY(refused.failed());
    QVERIFY2(refused.error().contains(QStringLiteral("reads at most 0.0 MiB")), qPrintable(refused.error()));
    const Result<QByteArray> read = ChunkedFile::readAll(m_webp, QFileInfo(m_webp).size());
    QVERIFY(read.succeeded());
    QCOMPARE(read.value(), readFile(m_webp));
    // A file that tells no size is read to its end, within the same limit.
    const Result<QByteArray> stream = ChunkedFile::readAll(QStringLiteral("/proc/self/status"), 1 << 20);
    QVERIFY(stream.succeeded());
    QVERIFY(stream.value().startsWith("Name:"));
    QVERIFY(ChunkedFile::readAll(QStringLiteral("/proc/self/status"), 16).failed());
}

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], childArgument) == 0) {
        QCoreApplication application(argc, argv);
        return readWhileChanging(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                 QByteArray(argv[4]).toLongLong());
    }
    QCoreApplication application(argc, argv);
    ChangingFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_changingfile.moc"
