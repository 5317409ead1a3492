// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A stand-in program: only its name and executable bit matter to the lookup.
void makeProgram(const QString &path, bool executable = true)
{
    // Creates missing parent folders too, so a row can name folder/program without making the
    // folder first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A QVERIFY that fails in this helper returns from the helper alone: the test is marked
    // failed, but its caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // setPermissions replaces the whole set, so without the flag the file ends up as mode 0600,
    // and with it as 0711.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(file.setPermissions(permissions));
}

} // namespace

// Each test sets PATH for the whole process, calls findImageMagick and compares the path it
// returns. The tests share one temporary root, so each works in a subfolder of its own.
class FindImageMagickTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void choosesProgram_data();
    void choosesProgram();
    void unsetPathDoesNotCrash();
    void relativePathEntryGivesAbsolutePath();
    void looksAgainOnEveryCall();

private:
    QByteArray originalPath;
    QTemporaryDir root;
};

void FindImageMagickTest::initTestCase()
{
    originalPath = qgetenv("PATH");
    QVERIFY(root.isValid());
}

void FindImageMagickTest::cleanup()
{
    // Qt Test runs this after each data row as well as each test, even a failed one, so a PATH set
    // by one row does not reach the next.
    qputenv("PATH", originalPath);
}

void FindImageMagickTest::choosesProgram_data()
{
    // Each row lays out folders under its own root: "programs" lists files to create as folder/name (a leading "-"
    // makes the file non-executable, a trailing "/" makes a folder), "path" lists the PATH entries in order and
    // "expected" the file the lookup must return, relative to the root, or empty for none.
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("expected");

    QTest::addRow("both in one folder") << QStringList{u"bin/magick"_s, u"bin/convert"_s} << QStringList{u"bin"_s}
                                        << u"bin/magick"_s;
    // The name counts before the folder order: a convert in the first folder loses to a magick in
    // the second.
    QTest::addRow("magick wins even when convert comes earlier")
        << QStringList{u"first/convert"_s, u"second/magick"_s} << QStringList{u"first"_s, u"second"_s}
        << u"second/magick"_s;
    QTest::addRow("only convert") << QStringList{u"bin/convert"_s} << QStringList{u"bin"_s} << u"bin/convert"_s;
    QTest::addRow("neither") << QStringList{u"bin/identify"_s} << QStringList{u"bin"_s} << QString();
    QTest::addRow("non-executable magick is skipped")
        << QStringList{u"-bin/magick"_s, u"bin/convert"_s} << QStringList{u"bin"_s} << u"bin/convert"_s;
    QTest::addRow("non-executable magick alone") << QStringList{u"-bin/magick"_s} << QStringList{u"bin"_s} << QString();
    // Folders normally carry execute permission as well, so a check of that permission alone would
    // take bin/magick for a program.
    QTest::addRow("a folder named magick is skipped")
        << QStringList{u"bin/magick/"_s, u"bin/convert"_s} << QStringList{u"bin"_s} << u"bin/convert"_s;
    QTest::addRow("first of two convert programs")
        << QStringList{u"a/convert"_s, u"b/convert"_s} << QStringList{u"a"_s, u"b"_s} << u"a/convert"_s;
    QTest::addRow("folder with spaces") << QStringList{u"Image Magick 7/magick"_s} << QStringList{u"Image Magick 7"_s}
                                        << u"Image Magick 7/magick"_s;
    // The joined list is an empty string, so PATH is set but empty here, unlike in
    // unsetPathDoesNotCrash.
    QTest::addRow("empty PATH") << QStringList{u"bin/magick"_s} << QStringList() << QString();
    // Joined, the entries read ":<row root>/gone:". The convert in bin must stay unfound, because
    // bin is not listed.
    QTest::addRow("PATH of empty entries and missing folders")
        << QStringList{u"bin/convert"_s} << QStringList{QString(), u"gone"_s, QString()} << QString();
}

void FindImageMagickTest::choosesProgram()
{
    QFETCH(QStringList, programs);
    QFETCH(QStringList, path);
    QFETCH(QString, expected);

    // The row's title doubles as its folder name, so titles have to differ or rows would see each
    // other's programs.
    const QString rowRoot = root.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(rowRoot));
    for (QString program : programs) {
        const bool executable = !program.startsWith(u'-');
        // The marker goes before the path is built, so "-bin/magick" becomes a non-executable
        // bin/magick.
        if (!executable)
            program.remove(0, 1);
        if (program.endsWith(u'/'))
            QVERIFY(QDir().mkpath(rowRoot + u'/' + program));
        else
            makeProgram(rowRoot + u'/' + program, executable);
    }
    // Empty entries stay empty. Prefixed with the row's root they would name a folder that exists,
    // and the row would no longer test empty entries.
    QStringList entries;
    for (const QString &entry : path)
        entries << (entry.isEmpty() ? entry : rowRoot + u'/' + entry);
    qputenv("PATH", entries.join(u':').toLocal8Bit());

    QCOMPARE(findImageMagick(), expected.isEmpty() ? QString() : rowRoot + u'/' + expected);
}

void FindImageMagickTest::unsetPathDoesNotCrash()
{
    qunsetenv("PATH");
    // Without a PATH the platform's default search path applies; whatever it finds must be a real program.
    const QString found = findImageMagick();
    // Finding nothing is a valid result too, since the machine may have no ImageMagick.
    if (!found.isEmpty())
        QVERIFY(QFileInfo(found).isExecutable());
}

void FindImageMagickTest::relativePathEntryGivesAbsolutePath()
{
    makeProgram(root.filePath(u"relative/bin/convert"_s));
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back before the result is
    // compared, so a wrong result cannot leave later tests in this folder.
    QVERIFY(QDir::setCurrent(root.filePath(u"relative"_s)));
    qputenv("PATH", "bin");
    const QString found = findImageMagick();
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(found, QFileInfo(root.filePath(u"relative/bin/convert"_s)).absoluteFilePath());
}

void FindImageMagickTest::looksAgainOnEveryCall()
{
    const QString bin = root.filePath(u"growing"_s);
    QVERIFY(QDir().mkpath(bin));
    qputenv("PATH", bin.toLocal8Bit());
    // The answers must go from none to convert to magick and back to convert within one process,
    // so a result remembered from an earlier call would fail here.
    QCOMPARE(findImageMagick(), QString());
    makeProgram(bin + u"/convert"_s);
    QCOMPARE(findImageMagick(), bin + u"/convert"_s);
    makeProgram(bin + u"/magick"_s);
    QCOMPARE(findImageMagick(), bin + u"/magick"_s);
    QVERIFY(QFile::remove(bin + u"/magick"_s));
    QCOMPARE(findImageMagick(), bin + u"/convert"_s);
}

QTEST_GUILESS_MAIN(FindImageMagickTest)
#include "tst_findimagemagick.moc"
