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

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A folder is a leftover only when it carries a mark of ours, in the very form a run writes, from a process that no
// longer runs; everything else that merely looks like one is someone else's.
class RunMarkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markedFolderIsOursUntilUnmarked();
    void leftoversAreOnlyMarksOfGoneProcesses_data();
    void leftoversAreOnlyMarksOfGoneProcesses();
    void neverWritesThroughWhatIsThere();
};

void RunMarkTest::markedFolderIsOursUntilUnmarked()
{
    QTemporaryDir folder;
    QVERIFY(RunMark::mark(folder.path()).succeeded());
    QCOMPARE(RunMark::markedBy(folder.path()), QCoreApplication::applicationPid());
    // Our own process is running: its folders are never leftovers.
    QVERIFY(!RunMark::isLeftover(folder.path()));
    RunMark::unmark(folder.path());
    QCOMPARE(RunMark::markedBy(folder.path()), 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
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
    QVERIFY(QFile::link(folder, link));
    QVERIFY(!RunMark::isLeftover(link));
}

void RunMarkTest::neverWritesThroughWhatIsThere()
{
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("target"));
    QVERIFY(writeFile(target, "mine"));
    const QString folder = work.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(target, QDir(folder).filePath(RunMark::fileName())));

    const Result<> marked = RunMark::mark(folder);
    QVERIFY(marked.failed());
    QVERIFY2(marked.error.startsWith(QStringLiteral("Cannot write ")), qPrintable(marked.error));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
}

QTEST_GUILESS_MAIN(RunMarkTest)
#include "tst_runmark.moc"
