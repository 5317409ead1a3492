// SPDX-License-Identifier: GPL-3.0-or-later
#include "goneprocess.h"
#include "imaging/memoryreservation.h"
#include "imagingtestsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

// Every reservation lives in the temporary folder, here a private one.
class MemoryReservationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void runsGoingAtOnceShareWhatIsFree();
    void aKilledRunsReservationIsRemovedAndNotCounted();

private:
    std::unique_ptr<QTemporaryDir> m_temporary;
    QByteArray m_savedTemporary;
};

void MemoryReservationTest::init()
{
    m_savedTemporary = qgetenv("TMPDIR");
    m_temporary = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temporary->isValid());
    qputenv("TMPDIR", QFile::encodeName(m_temporary->path()));
    if (MemoryReservation::machineFreeBytes() <= 0)
        QSKIP("This machine does not say how much memory is free");
}

void MemoryReservationTest::cleanup()
{
    qputenv("TMPDIR", m_savedTemporary);
    m_temporary.reset();
}

void MemoryReservationTest::runsGoingAtOnceShareWhatIsFree()
{
    // Half of what is free: only counted, never allocated. Whatever else the machine does meanwhile, the second run
    // sees far less than the first saw.
    MemoryReservation first;
    QVERIFY(first.reserve(0));
    const qint64 half = first.freeBytes() / 2;
    QVERIFY(first.reserve(half));

    MemoryReservation second;
    QVERIFY(!second.reserve(first.freeBytes()));
    QVERIFY2(second.freeBytes() < first.freeBytes() - half / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(second.freeBytes()).arg(first.freeBytes())));
    QCOMPARE(second.reservedBytes(), 0);

    // Given back, it counts no more, and nothing of it is left.
    first.release();
    QVERIFY(second.reserve(half));
    second.release();
    QCOMPARE(QDir(m_temporary->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void MemoryReservationTest::aKilledRunsReservationIsRemovedAndNotCounted()
{
    const qint64 gone = goneProcess();
    const QByteArray huge = QByteArray::number(qint64(1) << 50);
    const QString leftover = QDir(m_temporary->path()).filePath(QStringLiteral("lumivane-memory-%1-AbC123").arg(gone));
    QVERIFY(QDir().mkpath(leftover));
    QVERIFY(writeFile(QDir(leftover).filePath(QStringLiteral("reserved")), huge));
    // A file of such a name is no run's reservation: neither counted nor touched.
    const QString file = QDir(m_temporary->path()).filePath(QStringLiteral("lumivane-memory-%1-XyZ789").arg(gone));
    QVERIFY(writeFile(file, huge));

    MemoryReservation run;
    QVERIFY(run.reserve(1024 * 1024));
    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(QFileInfo::exists(file));
}

QTEST_GUILESS_MAIN(MemoryReservationTest)
#include "tst_memoryreservation.moc"
