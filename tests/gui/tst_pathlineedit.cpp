// SPDX-License-Identifier: GPL-3.0-or-later
// Dropping files and folders on a path field: the field holds a path, never the URL the drag carries.
#include "gui/pathlineedit.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Sends hand-built drag-enter and drop events to a PathLineEdit and checks the text it ends up
// with, whether the drag was accepted and which signals it emitted. The files and the folder being
// dropped are made once in a temporary folder; each row of drop_data() then runs drop() on a fresh
// field, and plainTextStillDrops() covers a drag that carries no URLs. The enter event goes first
// and the drop second, as in a real drag. DroppedKind is registered with the meta-type system so
// that it can be a column of the test data.
Q_DECLARE_METATYPE(DroppedKind)

class PathLineEditTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // An empty name stays an empty string instead of turning into a path in the temporary folder.
    QString path(const QString &name) const { return name.isEmpty() ? QString() : dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The files stay empty, since the rows are about paths and not about content. The third
        // name holds a space and a '#', both of which a file URL has to escape.
        for (const QString &name : {u"spin.gif"_s, u"bg.png"_s, u"with space #1.png"_s}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(u"themes"_s));
    }

    void drop_data()
    {
        QTest::addColumn<DroppedKind>("kind");
        // Names in the fixture folder; an entry starting with "http" is taken as a URL as it stands.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("handedOn");

        // Must be the same text that drop() puts into the field first: rows that expect no change
        // compare against it.
        const QString before = u"/old/text/already/there.gif"_s;
        QTest::addRow("one file replaces the text")
            << DroppedKind::Files << QStringList{u"spin.gif"_s} << true << path(u"spin.gif"_s) << QStringList();
        QTest::addRow("a name that a URL escapes") << DroppedKind::Files << QStringList{u"with space #1.png"_s} << true
                                                   << path(u"with space #1.png"_s) << QStringList();
        // Handing on counts as accepting the drag, although the text stays. The list keeps the
        // order in which the files were dropped.
        QTest::addRow("two files are handed on, the text stays")
            << DroppedKind::Files << QStringList{u"spin.gif"_s, u"bg.png"_s} << true << before
            << QStringList{path(u"spin.gif"_s), path(u"bg.png"_s)};
        QTest::addRow("a folder where a file belongs")
            << DroppedKind::Files << QStringList{u"themes"_s} << false << before << QStringList();
        QTest::addRow("a remote URL") << DroppedKind::Files << QStringList{u"https://example.org/spin.gif"_s} << false
                                      << before << QStringList();
        QTest::addRow("a folder field takes a folder")
            << DroppedKind::Folders << QStringList{u"themes"_s} << true << path(u"themes"_s) << QStringList();
        QTest::addRow("a folder field refuses a file")
            << DroppedKind::Folders << QStringList{u"bg.png"_s} << false << before << QStringList();
        // initTestCase() creates no gone.gif, so this well-formed local URL leads to nothing on
        // disk.
        QTest::addRow("a missing file") << DroppedKind::Files << QStringList{u"gone.gif"_s} << false << before
                                        << QStringList();
    }

    void drop()
    {
        QFETCH(DroppedKind, kind);
        QFETCH(QStringList, dropped);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        QFETCH(QStringList, handedOn);

        PathLineEdit field;
        field.setDroppedKind(kind);
        field.setText(u"/old/text/already/there.gif"_s);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // Connected after setText() and before the events, so what the spies count comes from the
        // drag alone.
        QSignalSpy one(&field, &PathLineEdit::pathDropped);
        QSignalSpy several(&field, &PathLineEdit::pathsDropped);

        // The events keep just a pointer to the data, so it has to outlive both of them.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &name : dropped)
            urls << (name.startsWith(u"http"_s) ? QUrl(name) : QUrl::fromLocalFile(dir.filePath(name)));
        data.setUrls(urls);
        // What a file manager puts beside the URLs: dropped as text, it is what landed in the field before.
        data.setText(urls.first().toString());
        const QPoint inside = field.rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        // Sent even when the enter event was refused, so the refusing rows also show that the text
        // stays and no signal comes.
        QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);

        QCOMPARE(field.text(), text);
        // One accepted path gives one pathDropped. With two files accepted is true but handedOn is
        // not empty, so the expected count is 0, as it is for a refused drag.
        QCOMPARE(one.size(), accepted && handedOn.isEmpty() ? 1 : 0);
        if (!handedOn.isEmpty()) {
            QCOMPARE(several.size(), 1);
            QCOMPARE(several.first().first().toStringList(), handedOn);
        } else {
            QCOMPARE(several.size(), 0);
        }
    }

    void plainTextStillDrops()
    {
        // Text that is not a URL is dropped as a line edit always drops it.
        PathLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QMimeData data;
        // No URLs are set here, so the field has nothing but the text to go by.
        data.setText(u"/typed/elsewhere.gif"_s);
        const QPoint inside = field.rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
        QCOMPARE(field.text(), u"/typed/elsewhere.gif"_s);
    }
};

QTEST_MAIN(PathLineEditTest)
#include "tst_pathlineedit.moc"
