// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks writeTextFile and writeNewFile on real files, by reading back the bytes they leave and
// comparing the error text in the Result they return. The two helpers here work through QFile
// directly, so the functions under test are not used to judge themselves. Slots ending in _data
// fill a table that Qt Test feeds, row by row, to the slot named without that suffix. The tests of
// writeTextFile share the folder held by the class, while the test of writeNewFile makes a fresh
// one per row because it compares the whole listing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened from passing for an empty one; the "empty" row
    // of writesUtf8Bytes depends on that.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // write() returns the number of bytes taken, or -1, so a short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TextFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesUtf8Bytes_data();
    void writesUtf8Bytes();
    void replacesLongerFile();
    void successCarriesNoError();
    void failsToOpen_data();
    void failsToOpen();
    void reportsFailedWrite();
    void failsWhereTheFolderIsMissing();
    void writesOnlyNewFiles_data();
    void writesOnlyNewFiles();

private:
    // Lives as long as the test object, so files of one slot are still there in the next. Use a
    // new file name in a new test, and create neither "missing" nor "no such folder" here: two
    // tests need them absent.
    QTemporaryDir dir;
};

void TextFileTest::writesUtf8Bytes_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("bytes");

    QTest::addRow("empty") << QString() << QByteArray();
    QTest::addRow("ascii lines") << u"[Plymouth Theme]\nName=x\n"_s << QByteArray("[Plymouth Theme]\nName=x\n");
    // No byte-order mark: Plymouth's key file parser would take it as part of the first line.
    QTest::addRow("non-ASCII without BOM") << u"Café → ☃\n"_s << QByteArray("Caf\xc3\xa9 \xe2\x86\x92 \xe2\x98\x83\n");
    QTest::addRow("line ends left alone") << u"a\r\nb\rc\n\n"_s << QByteArray("a\r\nb\rc\n\n");
    QTest::addRow("no final line feed") << u"last"_s << QByteArray("last");
}

void TextFileTest::writesUtf8Bytes()
{
    QFETCH(QString, content);
    QFETCH(QByteArray, bytes);

    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // The rows share out.txt. Removing the last row's file makes each row test creation, not
    // replacement.
    QFile::remove(path);
    QVERIFY(writeTextFile(path, content).succeeded());
    QVERIFY(QFile::exists(path));
    QCOMPARE(readAll(path), bytes);
}

void TextFileTest::replacesLongerFile()
{
    const QString path = dir.filePath(QStringLiteral("longer.txt"));
    // 1000 bytes, then 6, then 0: each write is shorter than the one before, so bytes left over
    // from the old content would show in the comparison.
    QVERIFY(writeTextFile(path, QString(1000, QLatin1Char('x'))).succeeded());
    QVERIFY(writeTextFile(path, u"short\n"_s).succeeded());
    QCOMPARE(readAll(path), QByteArray("short\n"));
    QVERIFY(writeTextFile(path, QString()).succeeded());
    QCOMPARE(readAll(path), QByteArray());
}

void TextFileTest::successCarriesNoError()
{
    const Result<> written = writeTextFile(dir.filePath(QStringLiteral("ok.txt")), u"x"_s);
    QVERIFY(written.succeeded());
    QCOMPARE(written.error(), QString());
}

void TextFileTest::failsToOpen_data()
{
    QTest::addColumn<QString>("path");

    QTest::addRow("missing folder") << dir.filePath(QStringLiteral("no such folder/theme.script"));
    QTest::addRow("path is a folder") << dir.path();
    // The expected message is then the bare prefix "Cannot write: " with nothing behind it.
    QTest::addRow("empty path") << QString();
}

void TextFileTest::failsToOpen()
{
    QFETCH(QString, path);

    const Result<> written = writeTextFile(path, u"content\n"_s);
    QVERIFY(written.failed());
    QCOMPARE(written.error(), u"Cannot write: "_s + path);
    // The parent folder is never created on the way.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no such folder"))));
}

void TextFileTest::reportsFailedWrite()
{
    // /dev/full opens fine and fails every write with "no space left", like a full disk.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("/dev/full is not available here");
    const Result<> written = writeTextFile(QStringLiteral("/dev/full"), u"content that does not fit\n"_s);
    QVERIFY(written.failed());
    // The system's reason, as it was when the write failed.
    QCOMPARE(written.error(), u"Write failed: /dev/full: No space left on device"_s);
}

void TextFileTest::failsWhereTheFolderIsMissing()
{
    QVERIFY(writeTextFile(dir.filePath(QStringLiteral("missing/x.txt")), u"x"_s).failed());
}

void TextFileTest::writesOnlyNewFiles_data()
{
    QTest::addColumn<QString>("occupant");

    QTest::addRow("nothing there") << QString();
    QTest::addRow("a file") << QStringLiteral("file");
    QTest::addRow("a link to a file") << QStringLiteral("link");
    QTest::addRow("a dangling link") << QStringLiteral("dangling link");
    QTest::addRow("a folder") << QStringLiteral("folder");
}

void TextFileTest::writesOnlyNewFiles()
{
    QFETCH(QString, occupant);

    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("frame_0000.png"));
    const QString elsewhere = work.filePath(QStringLiteral("holiday.png"));
    QVERIFY(writeBytes(elsewhere, "the user's"));
    if (occupant == QLatin1String("file"))
        QVERIFY(writeBytes(path, "earlier"));
    else if (occupant == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, path));
    else if (occupant == QLatin1String("dangling link"))
        QVERIFY(QFile::link(work.filePath(QStringLiteral("not-there.png")), path));
    else if (occupant == QLatin1String("folder"))
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("frame_0000.png")));
    // QDir leaves dangling links out of a listing unless QDir::System is set; without it that row
    // could not notice the link being removed.
    const QStringList before = QDir(work.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // For the dangling link both reads give the "<unreadable>" marker, so the later comparison
    // still holds. A folder has no bytes to compare.
    const QByteArray occupantBefore = QFileInfo(path).isDir() ? QByteArray() : readAll(path);

    const Result<> result = writeNewFile(path, "new frame");
    const QString &error = result.error();
    const bool written = result.succeeded();
    QCOMPARE(written, occupant.isEmpty());
    if (written) {
        QCOMPARE(error, QString());
        QCOMPARE(readAll(path), QByteArray("new frame"));
        return;
    }
    QVERIFY2(error.startsWith(QStringLiteral("Cannot create ") + path), qPrintable(error));
    // The listing must match exactly: a refused write may neither remove the occupant nor leave a
    // helper file beside it.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    if (!QFileInfo(path).isDir())
        QCOMPARE(readAll(path), occupantBefore);
    // For the link row this shows that the write did not go through the link to its target; the
    // next check does the same for the dangling one.
    QCOMPARE(readAll(elsewhere), QByteArray("the user's"));
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("not-there.png"))));
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
