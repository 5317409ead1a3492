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

// Runs the image probe over a temporary directory of good and broken files and compares the logged
// lines with the expected ones. The fixtures are written once, before any test, and the tests only
// read them. The sink handed to the probe appends each line to a shared list, which is emptied
// before every data row, so a row sees just its own output. One pair of tests covers a single
// file, the other a background and animation together, and one test checks the result without a
// sink.
class SelectionProbeTest : public QObject
{
    Q_OBJECT

private:
    QString fixture(const QString &name) const { return dir.filePath(name); }
    LogSink collect() const
    {
        // The lambda captures this, so the sink may only be used while the test object lives. It
        // appends from a const method, which is why the list is mutable.
        return [this](const QString &line) { lines << line; };
    }

    // Deletes the directory and the fixtures in it when the test object is destroyed.
    QTemporaryDir dir;
    mutable QStringList lines;

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in this function stops the run before any test, so no row is checked against a
        // half-written set of fixtures.
        QVERIFY(dir.isValid());
        QString error;
        QImage background(QSize(1920, 1080), QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is saved.
        background.fill(Qt::darkBlue);
        QVERIFY2(writeImage(fixture(QStringLiteral("bg.png")), background, "PNG", &error), qPrintable(error));
        QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("spin.gif")), 12, QSize(40, 30), &error), qPrintable(error));
        QVERIFY2(writeRotatedJpeg(fixture(QStringLiteral("turned.jpg")), QSize(60, 40), &error), qPrintable(error));
        QVERIFY2(writeTruncatedPng(fixture(QStringLiteral("cut.png")), &error), qPrintable(error));
        // Plain text under an image extension: the name alone suggests a picture, only reading the
        // content shows otherwise.
        QFile text(fixture(QStringLiteral("notes.jpg")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("These are notes, not a picture.\n");
        text.close();
        // A path that exists but is no file. The gone.png and gone.gif used in the rows are
        // deliberately never created.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    }

    // Runs before every data row, not just once per test function; without it the line count in
    // probeOneFile would grow from row to row.
    void init() { lines.clear(); }

    void probeOneFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("ok");
        // A regular expression for the one line logged; the reader's own error text is Qt's and not ours to fix.
        QTest::addColumn<QString>("line");

        // The expected lines contain brackets, dots and parentheses, and the path may hold special
        // characters too. Unescaped, "[probe]" would match a single letter.
        const auto quoted = [](const QString &text) { return QRegularExpression::escape(text); };
        QTest::addRow("empty") << QString() << QStringLiteral("ANIM") << false
                               << quoted(QStringLiteral("[probe] ANIM: empty"));
        QTest::addRow("folder") << fixture(QStringLiteral("folder")) << QStringLiteral("BG") << false
                                << quoted(QStringLiteral("[probe] BG: not a file: ") +
                                          fixture(QStringLiteral("folder")));
        QTest::addRow("missing file") << fixture(QStringLiteral("gone.png")) << QStringLiteral("BG") << false
                                      << quoted(QStringLiteral("[probe] BG: not a file: ") +
                                                fixture(QStringLiteral("gone.png")));
        QTest::addRow("image extension, text content")
            << fixture(QStringLiteral("notes.jpg")) << QStringLiteral("BG") << false
            << quoted(QStringLiteral("[probe] BG: unreadable (no plugin/format?): ") +
                      fixture(QStringLiteral("notes.jpg")));
        // Only the start of the line is fixed. The open end needs at least one character of error
        // text before the closing parenthesis, so an empty "(err: )" does not match.
        QTest::addRow("readable header, cut-off pixels")
            << fixture(QStringLiteral("cut.png")) << QStringLiteral("BG") << false
            << quoted(QStringLiteral("[probe] BG: decoder returned null: ") + fixture(QStringLiteral("cut.png")) +
                      QStringLiteral(" (err: ")) +
                   QStringLiteral(".+\\)");
        // A success line carries the bare file name, while the failure lines carry the full path.
        QTest::addRow("background") << fixture(QStringLiteral("bg.png")) << QStringLiteral("BG") << true
                                    << quoted(QStringLiteral("[probe] BG OK: bg.png  (1920x1080, fmt png)"));
        QTest::addRow("animation, first frame")
            << fixture(QStringLiteral("spin.gif")) << QStringLiteral("ANIM") << true
            << quoted(QStringLiteral("[probe] ANIM OK: spin.gif  (40x30, fmt gif)"));
        // The file is written as 60x40 and reported as 40x60, so the size must be the one after
        // the orientation is applied. The format is the reader's "jpeg", not the "jpg" of the
        // extension.
        QTest::addRow("photo turned by its orientation tag")
            << fixture(QStringLiteral("turned.jpg")) << QStringLiteral("BG") << true
            << quoted(QStringLiteral("[probe] BG OK: turned.jpg  (40x60, fmt jpeg)"));
    }

    void probeOneFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, tag);
        QFETCH(bool, ok);
        QFETCH(QString, line);
        QCOMPARE(probeImageFile(collect(), path, tag), ok);
        // Must come before lines.first(), which is not allowed on an empty list; QCOMPARE leaves
        // the function when it fails.
        QCOMPARE(lines.size(), 1);
        // Anchoring makes the pattern cover the whole line, so extra text before or after it fails
        // the row.
        const QRegularExpression expected(QRegularExpression::anchoredPattern(line));
        QVERIFY2(expected.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    }

    void probeWithoutSink()
    {
        // The return value has to be the same with a default-constructed sink: true for a good
        // picture, false for an empty path.
        QVERIFY(probeImageFile(LogSink(), fixture(QStringLiteral("bg.png")), QStringLiteral("BG")));
        QVERIFY(!probeImageFile(LogSink(), QString(), QStringLiteral("BG")));
    }

    void verdict_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("animation");
        QTest::addColumn<QStringList>("expected");

        // One line per field, the background's first, then the verdict; nothing at all while both are empty.
        const QString notAFile = QStringLiteral("[probe] BG: not a file: ") + fixture(QStringLiteral("folder"));
        const QString goodBackground = QStringLiteral("[probe] BG OK: bg.png  (1920x1080, fmt png)");
        const QString goodAnimation = QStringLiteral("[probe] ANIM OK: spin.gif  (40x30, fmt gif)");
        const QString good = QStringLiteral("[probe] Both selections look good.");
        const QString invalid = QStringLiteral("[probe] One or both selections are invalid (handled non-fatally).");
        // The animation is three blanks, which count as empty once trimmed, so not even an "empty"
        // line is logged.
        QTest::addRow("nothing picked") << QString() << QStringLiteral("   ") << QStringList();
        QTest::addRow("both good") << fixture(QStringLiteral("bg.png")) << fixture(QStringLiteral("spin.gif"))
                                   << QStringList{goodBackground, goodAnimation, good};
        // As soon as one field is filled, the empty one is reported as well and makes the verdict
        // invalid.
        QTest::addRow("only a background")
            << fixture(QStringLiteral("bg.png")) << QString()
            << QStringList{goodBackground, QStringLiteral("[probe] ANIM: empty"), invalid};
        QTest::addRow("only an animation") << QString() << fixture(QStringLiteral("spin.gif"))
                                           << QStringList{QStringLiteral("[probe] BG: empty"), goodAnimation, invalid};
        // A bad background does not end the check; the animation is still probed and gets its own
        // line.
        QTest::addRow("bad background, good animation")
            << fixture(QStringLiteral("folder")) << fixture(QStringLiteral("spin.gif"))
            << QStringList{notAFile, goodAnimation, invalid};
        QTest::addRow("bad background, no animation")
            << fixture(QStringLiteral("folder")) << QString()
            << QStringList{notAFile, QStringLiteral("[probe] ANIM: empty"), invalid};
        QTest::addRow("both bad") << fixture(QStringLiteral("folder")) << fixture(QStringLiteral("gone.gif"))
                                  << QStringList{notAFile,
                                                 QStringLiteral("[probe] ANIM: not a file: ") +
                                                     fixture(QStringLiteral("gone.gif")),
                                                 invalid};
        // The expected lines equal those of the "both good" row, so neither blanks nor the tab may
        // reach the file lookup.
        QTest::addRow("surrounding blanks are trimmed")
            << QStringLiteral("  ") + fixture(QStringLiteral("bg.png")) + QStringLiteral("\t")
            << QStringLiteral(" ") + fixture(QStringLiteral("spin.gif")) + QStringLiteral("  ")
            << QStringList{goodBackground, goodAnimation, good};
    }

    void verdict()
    {
        QFETCH(QString, background);
        QFETCH(QString, animation);
        QFETCH(QStringList, expected);
        probeSelections(collect(), background, animation);
        // Comparing whole lists checks the order and number of lines along with their text.
        QCOMPARE(lines, expected);
    }
};

// QImage works without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(SelectionProbeTest)
#include "tst_selectionprobe.moc"
