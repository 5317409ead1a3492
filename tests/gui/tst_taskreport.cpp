// SPDX-License-Identifier: GPL-3.0-or-later
// The box a finished generation opens: its icon and its title say the same thing.
#include "gui/taskreport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Gives the report of a successful generation two themes on disk, one light and one heavy, and
// checks the box it returns. Each row states a frame count and the icon, title and warning that
// are due. generationBox writes that many identical PNG frames into a temporary folder, passes on
// the folder's path alone and compares the message. The frames must therefore be on disk before
// the report is asked for.
class TaskReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generationBox_data()
    {
        QTest::addColumn<int>("frameCount");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("warns");
        QTest::addRow("light animation") << 2 << int(QMessageBox::Information) << u"Success"_s << false;
        // Five frames of 3000 × 3000 need about 172 MiB at boot, more than the budget the log warns above.
        QTest::addRow("animation too heavy for boot")
            << 5 << int(QMessageBox::Warning) << u"Generated with Warnings"_s << true;
    }

    void generationBox()
    {
        QFETCH(int, frameCount);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(bool, warns);
        QTemporaryDir themeFolder;
        QVERIFY(themeFolder.isValid());
        QVERIFY(QDir(themeFolder.path()).mkpath(u"frames"_s));
        // A light frame takes 8 × 8 × 4 = 256 bytes decoded, so the two of them stay at 512 bytes.
        const int side = warns ? 3000 : 8;
        QImage frame(side, side, QImage::Format_ARGB32);
        frame.fill(Qt::darkCyan);
        const QString first = themeFolder.filePath(u"frames/frame_0000.png"_s);
        QVERIFY(frame.save(first));
        // Copying saves encoding the large picture again for each frame. Index 4 becomes
        // frame_0004.png.
        for (int index = 1; index < frameCount; ++index)
            QVERIFY(
                QFile::copy(first, themeFolder.filePath(u"frames/frame_%1.png"_s.arg(index, 4, 10, QLatin1Char('0')))));

        const std::optional<TaskReport::Message> message =
            TaskReport(TaskReport::Task::Generate).message(Result<QString>::success(themeFolder.path()));
        QVERIFY(message);
        QCOMPARE(int(message->icon), icon);
        QCOMPARE(message->title, title);
        QVERIFY(message->text.startsWith(u"Files generated successfully!"_s));
        QCOMPARE(message->text.contains(u"Warning: The animation needs about"_s), warns);
    }
};

QTEST_MAIN(TaskReportTest)
#include "tst_taskreport.moc"
