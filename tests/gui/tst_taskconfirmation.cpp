// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes that ask before what cannot be undone: what they say, which button is the default, and that only a yes
// goes on.
#include "gui/taskconfirmation.h"

#include "messageboxbutton.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Opens each confirmation box through the function that makes it, checks its wording and buttons,
// then answers it as a user would. The functions hand back the open box at once and report a yes
// through a callback, so the test counts callback runs to see whether the task would go on. Where
// a box offers a choice it is opened twice, first to be cancelled and then to be accepted. A box
// with nothing to accept is only dismissed.
class TaskConfirmationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxes_data()
    {
        // The kind is never shown; it tells the test which function to call and with which
        // arguments. The other columns are what the box must then show.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The button that goes on; empty where the box offers none.
        QTest::addColumn<QString>("yes");

        QTest::addRow("install with a warning")
            << u"install-warning"_s << u"Install Anyway?"_s
            << u"The checks before installing found this:\n\u2022 The animation needs about 645 MiB of memory at "
               u"boot.\n\nInstall the theme anyway? It asks for the administrator password next."_s
            << u"&Install anyway"_s;
        // Whatever the checks refuse, the box says it and goes no further.
        QTest::addRow("install refused")
            << u"install-refused"_s << u"Cannot Install"_s
            << u"The theme cannot be installed:\n\nA boot splash named 'spinner' is already installed and was not "
               u"made by Lumivane; choose another theme name."_s
            << QString();
        QTest::addRow("replace a theme folder")
            << u"replace"_s << u"Replace Theme?"_s
            << u"A theme folder of this name is already there:\n/home/ana/themes/aurora-night\n\nReplace it with the "
               u"new theme? The theme's files in it are replaced."_s
            << u"&Replace"_s;
        QTest::addRow("replace a theme folder that holds the user's files")
            << u"replace-keeping"_s << u"Replace Theme?"_s
            << u"A theme folder of this name is already there:\n/home/ana/themes/aurora-night\n\nReplace it with the "
               u"new theme? The theme's files in it are replaced; your own files in it are kept:\n\u2022 LICENSE\n"
               u"\u2022 sources\n\u2022 frames/notes.txt"_s
            << u"&Replace"_s;
        // Ten files are kept but only eight are named, so the last line counts the rest: 10 - 8 =
        // 2.
        QTest::addRow("replace a theme folder that holds many of the user's files")
            << u"replace-keeping-many"_s << u"Replace Theme?"_s
            << u"A theme folder of this name is already there:\n/home/ana/themes/aurora-night\n\nReplace it with the "
               u"new theme? The theme's files in it are replaced; your own files in it are kept:\n\u2022 note1\n"
               u"\u2022 note2\n\u2022 note3\n\u2022 note4\n\u2022 note5\n\u2022 note6\n\u2022 note7\n\u2022 note8\n"
               u"\u2022 and 2 more"_s
            << u"&Replace"_s;
        QTest::addRow("restore")
            << u"restore"_s << u"Restore Previous Boot Splash"_s
            << u"Make bgrt the boot splash again? It replaces aurora-night, the boot splash now.\n\nThis asks for the "
               u"administrator password and rebuilds the initramfs, which takes a while."_s
            << u"&Restore"_s;
        // Takes the same function as the row above, called with one theme as both the previous and
        // the current splash. That leaves nothing to confirm, hence no button to go on.
        QTest::addRow("restore what already is the default")
            << u"restore-same"_s << u"Restore Previous Boot Splash"_s
            << u"bgrt already is the boot splash; there is nothing to restore, and nothing was changed."_s << QString();
    }

    void boxes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, yes);
        QWidget parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // A count rather than a flag, so that a callback run twice for one click would fail as
        // well.
        int proceeded = 0;
        const auto proceed = [&proceeded] { ++proceeded; };
        // Makes a new box on each call, since the cancelled one is gone by the time the second is
        // needed. A kind not matched by any test falls through to the last return, which serves
        // "restore-same".
        const auto open = [&]() -> QMessageBox * {
            if (kind == u"install-warning"_s)
                return TaskConfirmation::confirmInstall(
                    &parent, QString(), {u"The animation needs about 645 MiB of memory at boot."_s}, proceed);
            // A refusal and a warning are passed together. The expected text holds only the
            // refusal, so the warning must not show up once an install is refused.
            if (kind == u"install-refused"_s)
                return TaskConfirmation::confirmInstall(
                    &parent,
                    u"A boot splash named 'spinner' is already installed and was not made by Lumivane; choose another "
                    u"theme name."_s,
                    {u"ignored"_s}, proceed);
            // Covers all three replace kinds; for plain "replace" the list stays empty and the box
            // must not mention kept files.
            if (kind.startsWith(u"replace"_s)) {
                QStringList kept;
                if (kind == u"replace-keeping"_s)
                    kept = {u"LICENSE"_s, u"sources"_s, u"frames/notes.txt"_s};
                // The kind is part of the loop condition, so for the other kinds the loop ends
                // before its first pass. Here it adds note1 to note10.
                for (int i = 1; kind == u"replace-keeping-many"_s && i <= 10; ++i)
                    kept << u"note%1"_s.arg(i);
                return TaskConfirmation::confirmReplace(&parent, u"/home/ana/themes/aurora-night"_s, kept, proceed);
            }
            if (kind == u"restore"_s)
                return TaskConfirmation::confirmRestore(&parent, u"bgrt"_s, u"aurora-night"_s, proceed);
            return TaskConfirmation::confirmRestore(&parent, u"bgrt"_s, u"bgrt"_s, proceed);
        };

        // Cancel first: the default, also for Escape and Return, and it changes nothing.
        QPointer<QMessageBox> box = open();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        // A modal box must already be on screen when the function returns; one that is not modal
        // passes either way.
        QVERIFY(!box->isModal() || box->isVisible());
        // A box without a yes has OK alone, and pressing it must not run the callback. There is no
        // second answer to try, so the row ends here.
        if (yes.isEmpty()) {
            QCOMPARE(box->buttons().size(), 1);
            QVERIFY(box->button(QMessageBox::Ok));
            box->button(QMessageBox::Ok)->click();
            QCOMPARE(proceeded, 0);
            return;
        }
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
        // Return goes to the box itself, not to a button, so it is the default button that
        // answers.
        QTest::keyClick(box, Qt::Key_Return);
        // Runs the event loop until the box has been deleted, not just hidden. The count is read
        // after that, so a callback run late during closing would be caught too.
        QTRY_VERIFY(!box);
        QCOMPARE(proceeded, 0);

        box = open();
        QAbstractButton *go = buttonNamed(box, yes);
        QVERIFY(go);
        // The count is checked straight after the click with no event loop in between, so the
        // callback has to run within the click.
        go->click();
        QCOMPARE(proceeded, 1);
    }

    // With neither a refusal nor a warning there is nothing to ask: no box is made, null is
    // returned, and the callback has already run by then. Callers must therefore expect null as a
    // normal result.
    void installWithNothingToSayGoesOn()
    {
        int proceeded = 0;
        QCOMPARE(TaskConfirmation::confirmInstall(nullptr, QString(), {}, [&proceeded] { ++proceeded; }), nullptr);
        QCOMPARE(proceeded, 1);
    }
};

// Message boxes are widgets and need a full application object, unlike a test that only reads
// files.
QTEST_MAIN(TaskConfirmationTest)
#include "tst_taskconfirmation.moc"
