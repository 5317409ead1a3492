// SPDX-License-Identifier: GPL-3.0-or-later
// The check run on a picked background and animation, and the verdict it logs.
#include "gui/selectionprobe.h"
#include "imagefixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ImageFixtures;

// Writes a set of picture files into a temporary folder once, then runs the probe functions on
// them and compares the line logged with the expected text. One table drives the probe of a single
// file, a second one the probe of the background and animation fields together. The sink from
// collect() appends to a list shared by the tests, which init() empties before each row, so a row
// sees only its own lines. The files must exist before the rows run, since the rows hold nothing
// but paths to them.
class SelectionProbeTest : public QObject
{
    Q_OBJECT

private:
    QString fixture(const QString &name) const { return dir.filePath(name); }
    // The lambda captures this, so the sink it returns is valid only as long as the test object.
    // It appends rather than replaces, which lets a test notice a second line that should not be
    // there.
    LogSink collect() const
    {
        return [this](const QString &line) { lines << line; };
    }

    QTemporaryDir dir;
    // Mutable because the sink is made in a const method and so reaches the list through a const
    // this.
    mutable QStringList lines;

private Q_SLOTS:
    // Qt Test runs this once before the test functions and skips them if a check in here fails, so
    // no row runs against a half-filled folder.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QString error;
        // The sizes and frame counts given here come back in the expected lines, 1920 × 1080 for
        // this one, so change both together.
        QImage background(QSize(1920, 1080), QImage::Format_RGB32);
        background.fill(Qt::darkBlue);
        QVERIFY2(writeImage(fixture(QStringLiteral("bg.png")), background, "PNG", &error), qPrintable(error));
        QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("spin.gif")), 12, QSize(40, 30), &error), qPrintable(error));
        // Asked for at 60 × 40, yet its row expects 40 × 60: the probe has to report the size as
        // the photo is seen after turning.
        QVERIFY2(writeRotatedJpeg(fixture(QStringLiteral("turned.jpg")), QSize(60, 40), &error), qPrintable(error));
        QVERIFY2(writeTruncatedPng(fixture(QStringLiteral("cut.png")), &error), qPrintable(error));
        // A plain text file under a picture's name. It exists and can be opened, so only a look at
        // its content can refuse it.
        QFile text(fixture(QStringLiteral("notes.jpg")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("These are notes, not a picture.\n");
        text.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // Four bytes a pixel make 8000 × 6000 × 4 = 192,000,000 bytes, about 183 MiB once decoded.
        // A new QImage holds undefined pixels until it is filled.
        QImage large(QSize(8000, 6000), QImage::Format_RGB32);
        large.fill(Qt::darkGreen);
        QVERIFY2(writeImage(fixture(QStringLiteral("large.jpg")), large, "JPEG", &error), qPrintable(error));
    }

    // Qt Test calls this before each data row too, not just once for each test function; the count
    // of exactly one line relies on that.
    void init() { lines.clear(); }

    void probeOneFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        // A regular expression for the one line logged; the reader's own error text is Qt's and not ours to fix.
        QTest::addColumn<QString>("line");

        // Paths and messages hold dots and brackets, which a pattern would take as wildcards and
        // groups: unescaped, "(PNG)." would not match its own text. Only the row with the cut-off
        // picture adds a real pattern, leaving its width and height open.
        const auto quoted = [](const QString &text) { return QRegularExpression::escape(text); };
        // The message ends after the colon and blank because the path that would follow is empty.
        QTest::addRow("empty") << QString() << false
                               << quoted(QStringLiteral("WARNING: Background picture: no file named: "));
        QTest::addRow("folder") << fixture(QStringLiteral("folder")) << false
                                << quoted(QStringLiteral("WARNING: Background picture: a folder, not a file: ") +
                                          fixture(QStringLiteral("folder")));
        QTest::addRow("missing file") << fixture(QStringLiteral("gone.png")) << false
                                      << quoted(QStringLiteral("WARNING: Background picture: no such file: ") +
                                                fixture(QStringLiteral("gone.png")));
        QTest::addRow("image extension, text content")
            << fixture(QStringLiteral("notes.jpg")) << false
            << quoted(QStringLiteral("WARNING: Background picture: not a picture this computer can read: ") +
                      fixture(QStringLiteral("notes.jpg")));
        // Only the header is read: the generation reports the pixels that are missing.
        QTest::addRow("readable header, cut-off pixels")
            << fixture(QStringLiteral("cut.png")) << true
            << quoted(QStringLiteral("Background picture: cut.png, ")) + QStringLiteral("\\d+ × \\d+ \\(PNG\\)\\.");
        QTest::addRow("picture") << fixture(QStringLiteral("bg.png")) << true
                                 << quoted(QStringLiteral("Background picture: bg.png, 1920 × 1080 (PNG)."));
        // The frame count stands between the size and the format, and only here; the rows for
        // still pictures expect the format right after the size.
        QTest::addRow("animation, its frames counted")
            << fixture(QStringLiteral("spin.gif")) << true
            << quoted(QStringLiteral("Background picture: spin.gif, 40 × 30, 12 frames (GIF)."));
        QTest::addRow("photo turned by its orientation tag")
            << fixture(QStringLiteral("turned.jpg")) << true
            << quoted(QStringLiteral("Background picture: turned.jpg, 40 × 60 (JPEG)."));
        // Past Qt's allocation limit, so a probe that decoded the pixels would call it unreadable.
        QTest::addRow("large photo") << fixture(QStringLiteral("large.jpg")) << true
                                     << quoted(QStringLiteral("Background picture: large.jpg, 8000 × 6000 (JPEG)."));
    }

    void probeOneFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, ok);
        QFETCH(QString, line);
        QCOMPARE(probeImageFile(collect(), path, QStringLiteral("Background picture")), ok);
        // This has to come before lines.first(), which must not be called on an empty list.
        QCOMPARE(lines.size(), 1);
        // Anchoring makes the pattern cover the whole line. Without it, extra text before or after
        // the expected message would pass unnoticed.
        const QRegularExpression expected(QRegularExpression::anchoredPattern(line));
        QVERIFY2(expected.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    }

    // With an empty sink there is nowhere to log to, but the result must stay the same: true for a
    // readable picture, false for an empty path. A call through the empty sink would break this
    // test.
    void probeWithoutSink()
    {
        QVERIFY(probeImageFile(LogSink(), fixture(QStringLiteral("bg.png")), QStringLiteral("Animation")));
        QVERIFY(!probeImageFile(LogSink(), QString(), QStringLiteral("Animation")));
    }

    void bothFields_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("animation");
        QTest::addColumn<QStringList>("expected");

        // One line for each field filled in, the background's first; both are optional, so an empty one says
        // nothing.
        const QString notAFile =
            QStringLiteral("WARNING: Background picture: a folder, not a file: ") + fixture(QStringLiteral("folder"));
        const QString goodBackground = QStringLiteral("Background picture: bg.png, 1920 × 1080 (PNG).");
        const QString goodAnimation = QStringLiteral("Animation: spin.gif, 40 × 30, 12 frames (GIF).");
        // Three blanks count as nothing picked. The single-file probe warns about an empty path,
        // so probeSelections must leave out empty fields before it gets that far.
        QTest::addRow("nothing picked") << QString() << QStringLiteral("   ") << QStringList();
        QTest::addRow("both good") << fixture(QStringLiteral("bg.png")) << fixture(QStringLiteral("spin.gif"))
                                   << QStringList{goodBackground, goodAnimation};
        QTest::addRow("only a background")
            << fixture(QStringLiteral("bg.png")) << QString() << QStringList{goodBackground};
        QTest::addRow("only an animation")
            << QString() << fixture(QStringLiteral("spin.gif")) << QStringList{goodAnimation};
        // A refused background must not end the run: the animation is still probed and gets its
        // own line.
        QTest::addRow("bad background, good animation")
            << fixture(QStringLiteral("folder")) << fixture(QStringLiteral("spin.gif"))
            << QStringList{notAFile, goodAnimation};
        QTest::addRow("both bad") << fixture(QStringLiteral("folder")) << fixture(QStringLiteral("gone.gif"))
                                  << QStringList{notAFile, QStringLiteral("WARNING: Animation: no such file: ") +
                                                               fixture(QStringLiteral("gone.gif"))};
        // Blanks and a tab around a path are dropped before the file is looked up; left in, they
        // would name a file that does not exist.
        QTest::addRow("surrounding blanks are trimmed")
            << QStringLiteral("  ") + fixture(QStringLiteral("bg.png")) + QStringLiteral("\t")
            << QStringLiteral(" ") + fixture(QStringLiteral("spin.gif")) + QStringLiteral("  ")
            << QStringList{goodBackground, goodAnimation};
    }

    void bothFields()
    {
        QFETCH(QString, background);
        QFETCH(QString, animation);
        QFETCH(QStringList, expected);
        probeSelections(collect(), background, animation);
        // Comparing the whole list checks the number of lines, their wording and their order in
        // one go. These are plain strings, not patterns as in the single-file table.
        QCOMPARE(lines, expected);
    }
};

// The guiless main makes no GUI application, so the test needs no display; QImage works without
// one.
QTEST_GUILESS_MAIN(SelectionProbeTest)
#include "tst_selectionprobe.moc"
