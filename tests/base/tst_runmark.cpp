// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/runmark.h"
#include "goneprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// True only when the file opens and takes every byte. Leaving the function closes the file and
// flushes its buffer, so the check that follows reads the full content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A folder is a leftover only when its name is a mark of ours (or, as earlier versions left it, it carries a mark file
// in the very form they wrote) from a process that no longer runs; everything else that merely looks like one is
// someone else's.
class RunMarkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameNamesThisProcess();
    void namedLeftoversAreFoldersOfGoneProcesses_data();
    void namedLeftoversAreFoldersOfGoneProcesses();
    void leftoversAreOnlyMarksOfGoneProcesses_data();
    void leftoversAreOnlyMarksOfGoneProcesses();
};

void RunMarkTest::nameNamesThisProcess()
{
    const QString stem = QStringLiteral(".my-theme.staging");
    const QString name = RunMark::markedName(stem);
    // The process id sits between the stem and a unique part: process 4321 gets a name starting
    // with ".my-theme.staging-4321-".
    QVERIFY2(name.startsWith(stem + QStringLiteral("-%1-").arg(QCoreApplication::applicationPid())), qPrintable(name));
    QCOMPARE(RunMark::processInName(name, stem), QCoreApplication::applicationPid());
    // The unique part changes on each call, so one process can hold several folders of the same
    // stem.
    QVERIFY(RunMark::markedName(stem) != name);
    // Zero means that the name carries no process id for this stem.
    QCOMPARE(RunMark::processInName(name, QStringLiteral(".other.staging")), 0);
    // Our own process is running: its folders are never leftovers.
    QTemporaryDir work;
    QVERIFY(QDir().mkpath(work.filePath(name)));
    QVERIFY(!RunMark::isNamedLeftover(work.filePath(name), stem));
}

void RunMarkTest::namedLeftoversAreFoldersOfGoneProcesses_data()
{
    QTest::addColumn<QString>("name"); // "%1" stands for the process id of a gone process
    QTest::addColumn<QString>("kind"); // "folder", "file", "link" to a folder, "someone else's" folder
    QTest::addColumn<bool>("leftover");

    QTest::addRow("a gone process's folder") << QStringLiteral("lumivane-magick-%1-AbC123") << "folder" << true;
    // Process 1 lives as long as the system does, so it serves as a running process without
    // starting one.
    QTest::addRow("a running process's folder") << QStringLiteral("lumivane-magick-1-AbC123") << "folder" << false;
    // "lumivane-magick" is also the beginning of this name, so comparing beginnings without the
    // dash would accept it.
    QTest::addRow("another stem") << QStringLiteral("lumivane-magicks-%1-AbC123") << "folder" << false;
    QTest::addRow("no process id") << QStringLiteral("lumivane-magick-AbC123") << "folder" << false;
    // Five characters where the accepted row has six.
    QTest::addRow("a short unique part") << QStringLiteral("lumivane-magick-%1-AbC12") << "folder" << false;
    QTest::addRow("more after it") << QStringLiteral("lumivane-magick-%1-AbC123.bak") << "folder" << false;
    QTest::addRow("a file of that name") << QStringLiteral("lumivane-magick-%1-AbC123") << "file" << false;
    QTest::addRow("a link to a folder") << QStringLiteral("lumivane-magick-%1-AbC123") << "link" << false;
    QTest::addRow("someone else's folder") << QStringLiteral("lumivane-magick-%1-AbC123") << "someone else's" << false;
}

// Builds one entry of the row's kind under a fresh temporary folder, then asks about it with the
// same stem for every row, so only the name or the kind decides.
void RunMarkTest::namedLeftoversAreFoldersOfGoneProcesses()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, leftover);
    // Skips this row alone; the others need no special rights.
    if (kind == QLatin1String("someone else's") && geteuid() != 0)
        QSKIP("only root can give a folder to another user");

    QTemporaryDir work;
    // Names without "%1" come back from arg() unchanged, though Qt prints a warning for them.
    const QString path = work.filePath(name.arg(goneProcess()));
    if (kind == QLatin1String("file")) {
        QVERIFY(writeFile(path, "x"));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("elsewhere"))));
        // The target is a real folder and the link's name is a valid mark, so only being a link
        // can rule it out.
        QVERIFY(QFile::link(work.filePath(QStringLiteral("elsewhere")), path));
    } else {
        // Both remaining kinds start as a folder of our own; the second is then handed to another
        // user.
        QVERIFY(QDir().mkpath(path));
        if (kind == QLatin1String("someone else's"))
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    QCOMPARE(RunMark::isNamedLeftover(path, QStringLiteral("lumivane-magick")), leftover);
}

void RunMarkTest::leftoversAreOnlyMarksOfGoneProcesses_data()
{
    QTest::addColumn<QByteArray>("mark"); // "<none>": no mark file, "<link>": a link to a mark, "<folder>": a folder
    QTest::addColumn<bool>("leftover");

    const QByteArray gone = QByteArray::number(goneProcess());
    QTest::addRow("mark of a gone process") << "Lumivane run " + gone + '\n' << true;
    QTest::addRow("mark of a running process") << QByteArray("Lumivane run 1\n") << false;
    QTest::addRow("no mark") << QByteArray("<none>") << false;
    QTest::addRow("a link to a mark") << QByteArray("<link>") << false;
    QTest::addRow("a folder of the mark's name") << QByteArray("<folder>") << false;
    QTest::addRow("another program's words") << "Someone run " + gone + '\n' << false;
    QTest::addRow("more after the process id") << "Lumivane run " + gone + " and more\n" << false;
    // The first line is a valid mark and the rest is only spaces, so trimming before comparing
    // would accept it. With process id 4321 the file holds 13 + 4 + 1 + 4096 = 4114 bytes.
    QTest::addRow("a large file") << "Lumivane run " + gone + '\n' + QByteArray(4096, ' ') << false;
}

void RunMarkTest::leftoversAreOnlyMarksOfGoneProcesses()
{
    QFETCH(QByteArray, mark);
    QFETCH(bool, leftover);

    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString markPath = QDir(folder).filePath(RunMark::fileName());
    if (mark == "<link>") {
        const QString elsewhere = work.filePath(QStringLiteral("mark"));
        // The target's content is a valid mark, so following the link would wrongly give true.
        QVERIFY(writeFile(elsewhere, "Lumivane run " + QByteArray::number(goneProcess()) + '\n'));
        QVERIFY(QFile::link(elsewhere, markPath));
    } else if (mark == "<folder>") {
        QVERIFY(QDir().mkpath(markPath));
    } else if (mark != "<none>") {
        QVERIFY(writeFile(markPath, mark));
    }
    QCOMPARE(RunMark::isLeftover(folder), leftover);

    // A link to a marked folder is not that folder.
    const QString link = work.filePath(QStringLiteral("link"));
    // This counts most in the first row, where the folder itself is a leftover and only the link
    // makes the answer false.
    QVERIFY(QFile::link(folder, link));
    QVERIFY(!RunMark::isLeftover(link));
}

QTEST_GUILESS_MAIN(RunMarkTest)
#include "tst_runmark.moc"
