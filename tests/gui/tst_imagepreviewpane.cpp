// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's preview pane: what it shows for the highlighted file, and how it follows size changes.
#include "gui/imagepickerdialog.h"
#include "imagefixtures.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace ImageFixtures;

namespace {

// One picker as the Browse buttons build it, shown and large enough for the pane to have room.
struct Picker
{
    // The dialog gets no parent, so this struct is what owns it. The labels are found by object
    // name, and findChild gives null when a name has no match. paneSitsRightOfTheFileList checks
    // both pointers; the other tests use them unchecked.
    explicit Picker(const QString &directory)
        : dialog(createFileDialogWithImagePreview(nullptr, QStringLiteral("Pick"), directory,
                                                  {QStringLiteral("All files (*)")}))
    {
        // resizingRescalesFromFullResolution and resizingRefitsAnimation go below this size and
        // then above it (1300 and 1250 wide), so a larger start here needs larger figures there.
        dialog->resize(1100, 700);
        dialog->show();
        previewLabel = dialog->findChild<QLabel *>(QStringLiteral("previewLabel"));
        infoLabel = dialog->findChild<QLabel *>(QStringLiteral("infoLabel"));
    }
    // Deleting through the QPointer is harmless even if the dialog has already gone, because the
    // pointer is null then. The two labels are children of the dialog and die with it.
    ~Picker() { delete dialog; }

    // What the dialog reports when the user moves to another entry of its list.
    void highlight(const QString &path) { Q_EMIT dialog->currentChanged(path); }
    // Null while the label shows a still or nothing: a QLabel holds either a movie or a pixmap,
    // and setting one drops the other.
    QMovie *movie() const { return previewLabel->movie(); }
    QPixmap picture() const { return previewLabel->pixmap(); }

    QPointer<QFileDialog> dialog;
    QLabel *previewLabel = nullptr;
    QLabel *infoLabel = nullptr;
};

// Carries out pending deleteLater() calls now. Such events wait for an event loop that the tests
// do not return to by themselves, so without this a released movie would still be found among the
// dialog's children.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A second pass for deletions that are still pending after the first, such as those asked for
    // by destructors that ran in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// initTestCase writes the fixture files once; after that the tests mostly build a Picker of their
// own, emit currentChanged as the file list would, and read the two labels. Checks without QTRY_
// right after highlight() demand that the pane has answered before the signal returns.
class ImagePreviewPaneTest : public QObject
{
    Q_OBJECT

private:
    // Only builds the path and does not look whether the file exists; noPreview_data relies on
    // that for its missing file.
    QString fixture(const QString &name) const { return dir.filePath(name); }

    // Shared by all tests, so a file that one test leaves here is also listed in the pickers of
    // later ones. The directory is removed with the test object.
    QTemporaryDir dir;
    // Kept for its size, from which the tests work out how large the fitted picture must be.
    QImage detailed;

private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failed check here keeps them from running.
    // Sizes, frame counts and file names chosen below are repeated in the expected info texts, so
    // change both together.
    void initTestCase()
    {
        // File dialogs keep their history in the settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY2(writeImage(fixture(QStringLiteral("photo.png")), QImage(QSize(64, 48), QImage::Format_RGB32), "PNG",
                            &error),
                 qPrintable(error));
        detailed = noiseImage(QSize(1600, 1200));
        QVERIFY2(writeImage(fixture(QStringLiteral("detailed.png")), detailed, "PNG", &error), qPrintable(error));
        QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("spin.GIF")), 12, QSize(40, 30), &error), qPrintable(error));
        QVERIFY2(writeAnimatedWebp(fixture(QStringLiteral("pulse.webp")), 3, QSize(50, 20), &error), qPrintable(error));
        // One frame in a format that can be animated: the pane has to go by the frame count, not
        // by the format.
        QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("single.gif")), 1, QSize(30, 20), &error), qPrintable(error));
        QImage still(QSize(36, 24), QImage::Format_RGB32);
        still.fill(Qt::magenta);
        QVERIFY2(writeImage(fixture(QStringLiteral("still.webp")), still, "WEBP", &error), qPrintable(error));
        QVERIFY2(writeApng(fixture(QStringLiteral("bounce.apng")), QSize(32, 24), &error), qPrintable(error));
        QFile apng(fixture(QStringLiteral("bounce.apng")));
        QVERIFY(apng.open(QIODevice::ReadOnly));
        const QByteArray apngBytes = apng.readAll();
        // acTL is the chunk that marks a PNG as animated. Without it the file would be an ordinary
        // still, and apngPlaysItsFrames would have no frames to wait for.
        QVERIFY2(apngBytes.contains("acTL"), "the APNG fixture must really be animated");
        QVERIFY2(apngBytes.size() < 1024, "the APNG fixture must stay under 1 KB for its facts");
        // Stored as 60 × 40; rotatedJpegShowsUpright expects 40 × 60 once the turn is applied.
        QVERIFY2(writeRotatedJpeg(fixture(QStringLiteral("turned.jpg")), QSize(60, 40), &error), qPrintable(error));
        // The name says PNG but the content is plain text, so a pane that trusted the extension
        // would be caught.
        QFile text(fixture(QStringLiteral("notes.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("These are notes, not a picture.\n");
        text.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    }

    // Runs after each test and each data row, so objects released by one do not live on into the
    // next.
    void cleanup() { flushDeferredDeletes(); }

    // A format ImageMagick cannot read here: the pane names the package, whether Qt draws the file or not.
    void unreadableFormatIsNamed()
    {
        QFile svg(fixture(QStringLiteral("logo.svg")));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>\n");
        svg.close();
        const QString hint = QStringLiteral("SVG: install librsvg2-bin to read it");
        // Built directly because Picker passes no hint callback. The callback gets the highlighted
        // path and returns the line to add, or an empty string when there is nothing to say.
        QPointer<QFileDialog> dialog = createFileDialogWithImagePreview(
            nullptr, QStringLiteral("Pick"), dir.path(), {QStringLiteral("All files (*)")},
            [hint](const QString &path) { return path.endsWith(QLatin1String(".svg")) ? hint : QString(); });
        dialog->resize(1100, 700);
        dialog->show();
        auto *infoLabel = dialog->findChild<QLabel *>(QStringLiteral("infoLabel"));
        Q_EMIT dialog->currentChanged(svg.fileName());
        // Only the last line is compared; the text before it may differ with the image plugins
        // installed.
        QTRY_VERIFY2(infoLabel->text().endsWith(QLatin1Char('\n') + hint), qPrintable(infoLabel->text()));
        Q_EMIT dialog->currentChanged(fixture(QStringLiteral("photo.png")));
        QTRY_VERIFY2(!infoLabel->text().contains(hint), qPrintable(infoLabel->text()));
        delete dialog;
        // Leaves the shared directory as it was: the next test copies every file in it.
        QFile::remove(svg.fileName());
    }

    void columnsShowTheirWholeText()
    {
        // A picker closed with its columns made narrow: the file dialog keeps that in its settings and brings the
        // same columns back the next time.
        {
            Picker earlier(dir.path());
            auto *details = earlier.dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(details);
            QHeaderView *header = details->header();
            for (int column = 0; column < header->count(); ++column) {
                // Interactive mode has to come first: in a mode that sizes the sections itself,
                // the header would not keep the width of 12.
                header->setSectionResizeMode(column, QHeaderView::Interactive);
                header->resizeSection(column, 12);
            }
        }
        // Two names of one long prefix, which a cut name column showed alike ("web_....gif" twice).
        QTemporaryDir named;
        QVERIFY(named.isValid());
        for (const QString &name : {QStringLiteral("web_recording_of_the_terminal_session_first.gif"),
                                    QStringLiteral("web_recording_of_the_terminal_session_second.gif")})
            QVERIFY(QFile::copy(fixture(QStringLiteral("spin.GIF")), named.filePath(name)));
        // The nine files of initTestCase and the two long names make eleven entries. QFile::copy
        // refuses to overwrite, so the names must not collide.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture(name), named.filePath(name)));
        Picker picker(named.path());
        picker.dialog->resize(700, 500);
        auto *details = picker.dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(details);
        // The file system model fills in the background. Measuring before there are rows would
        // compare the columns with little more than nothing.
        QTRY_VERIFY(details->model()->rowCount(details->rootIndex()) > 5);
        // Name, size, type and date: each column at least as wide as its widest entry, so nothing is cut to
        // "86....KiB", even in a narrow picker.
        QHeaderView *header = details->header();
        // Public in the base class, where the widest entry's width is asked for.
        const QAbstractItemView *view = details;
        for (int column = 0; column < header->count(); ++column) {
            // A hidden section reports a width of 0 and would fail the comparison below.
            if (header->isSectionHidden(column))
                continue;
            // Both widths are read afresh on each try, since entries that arrive late can widen
            // the hint and the columns must then follow.
            QTRY_VERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column),
                         qPrintable(QStringLiteral("column %1: %2 < %3")
                                        .arg(column)
                                        .arg(header->sectionSize(column))
                                        .arg(view->sizeHintForColumn(column))));
        }
    }

    // Run again by CTest at a screen scale of 2 (tst_imagepreviewpane_hidpi).
    void stillIsDrawnInDevicePixels()
    {
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("detailed.png")));
        QTRY_VERIFY(!picker.picture().isNull());
        const qreal ratio = picker.previewLabel->devicePixelRatioF();
        // The pixmap has to carry the screen's ratio as well as the extra pixels; otherwise the
        // label would draw it too large.
        QCOMPARE(picker.picture().devicePixelRatio(), ratio);
        // Example: a 300 × 200 label at ratio 2 has 600 × 400 device pixels, and 1600 × 1200
        // fitted into them gives 533 × 400. The product is taken in floating point and then
        // rounded, so fractional ratios work too.
        const QSize devicePixels = (QSizeF(picker.previewLabel->size()) * ratio).toSize();
        QCOMPARE(picker.picture().size(), detailed.size().scaled(devicePixels, Qt::KeepAspectRatio));
    }

    void paneSitsRightOfTheFileList()
    {
        Picker picker(dir.path());
        QVERIFY(picker.previewLabel);
        QVERIFY(picker.infoLabel);
        auto *pane = picker.dialog->findChild<QWidget *>(QStringLiteral("previewPane"));
        auto *list = picker.dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
        QVERIFY(pane && list);
        QTRY_VERIFY(pane->isVisible());
        // The pane and the list can have different parents, so both are mapped to the dialog's
        // coordinates before they are compared.
        const QRect paneRect(pane->mapTo(picker.dialog, QPoint(0, 0)), pane->size());
        const QRect listRect(list->mapTo(picker.dialog, QPoint(0, 0)), list->size());
        // QRect::right() is the last column inside the rectangle: a list 400 wide at x = 0 ends at
        // 399, and a pane starting at 400 passes.
        QVERIFY2(paneRect.left() >= listRect.right(), "the preview pane must sit right of the file list");
        QVERIFY(picker.previewLabel->width() >= 260 && picker.previewLabel->height() >= 180);
        QVERIFY(picker.infoLabel->text().isEmpty());
        QVERIFY(picker.picture().isNull());
    }

    void noPreview_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("folder") << fixture(QStringLiteral("folder"));
        QTest::addRow("missing file") << fixture(QStringLiteral("gone.png"));
        QTest::addRow("content no plugin reads") << fixture(QStringLiteral("notes.png"));
        QTest::addRow("empty path") << QString();
    }

    void noPreview()
    {
        QFETCH(QString, path);
        Picker picker(dir.path());
        // A picture is shown first, so that the checks below prove the old one is cleared and not
        // merely that none was ever set.
        picker.highlight(fixture(QStringLiteral("photo.png")));
        QVERIFY(!picker.picture().isNull());

        picker.highlight(path);
        QCOMPARE(picker.infoLabel->text(), QStringLiteral("No preview"));
        QVERIFY(picker.picture().isNull());
        QVERIFY(!picker.movie());
    }

    void kilobyteFigure_data()
    {
        // The values are written as qint64(...) in the rows because Qt Test requires the streamed
        // type to match the column's type exactly.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("facts");
        // The figure is whole units of 1024 bytes, rounded down but never below 1: 500 gives 0 and
        // is shown as 1, 2047 gives 1, and 2048 is the first to give 2.
        QTest::addRow("500 bytes") << qint64(500) << QStringLiteral(u"pad-500.png\n4 × 3  •  1 KB");
        QTest::addRow("2047 bytes") << qint64(2047) << QStringLiteral(u"pad-2047.png\n4 × 3  •  1 KB");
        QTest::addRow("2048 bytes") << qint64(2048) << QStringLiteral(u"pad-2048.png\n4 × 3  •  2 KB");
    }

    void kilobyteFigure()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, facts);
        // The byte count is part of the name, and the name is the first line of the expected
        // facts.
        const QString path = fixture(QStringLiteral("pad-%1.png").arg(bytes));
        QString error;
        QVERIFY2(writePaddedPng(path, bytes, QSize(4, 3), &error), qPrintable(error));

        Picker picker(dir.path());
        picker.highlight(path);
        QCOMPARE(picker.infoLabel->text(), facts);
    }

    void animationPlays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QString>("facts");
        QTest::addRow("gif with upper-case extension")
            << QStringLiteral("spin.GIF") << QSize(40, 30) << QStringLiteral(u"spin.GIF\n40 × 30  •  1 KB\n12 frames");
        QTest::addRow("animated webp") << QStringLiteral("pulse.webp") << QSize(50, 20)
                                       << QStringLiteral(u"pulse.webp\n50 × 20  •  1 KB\n3 frames");
    }

    void animationPlays()
    {
        QFETCH(QString, name);
        QFETCH(QSize, frameSize);
        QFETCH(QString, facts);
        Picker picker(dir.path());
        picker.highlight(fixture(name));

        // Taken without waiting: the movie must be set and running by the time highlight()
        // returns.
        QMovie *movie = picker.movie();
        QVERIFY(movie);
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(picker.infoLabel->text(), facts);
        QCOMPARE(picker.infoLabel->text().split(QLatin1Char('\n')).size(), 3);
        // Decoded at the size it is shown at, fitted into the picture area with its aspect ratio.
        QCOMPARE(movie->scaledSize(), frameSize.scaled(picker.previewLabel->size(), Qt::KeepAspectRatio));
    }

    void animationLikeStillsShowAsStills_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("facts");
        QTest::addRow("single-frame gif")
            << QStringLiteral("single.gif") << QStringLiteral(u"single.gif\n30 × 20  •  1 KB");
        QTest::addRow("still webp") << QStringLiteral("still.webp") << QStringLiteral(u"still.webp\n36 × 24  •  1 KB");
    }

    void animationLikeStillsShowAsStills()
    {
        QFETCH(QString, name);
        QFETCH(QString, facts);
        Picker picker(dir.path());
        picker.highlight(fixture(name));

        QVERIFY(!picker.movie());
        // A movie opened just to look at the file and then released with deleteLater() would still
        // be a child of the dialog here, so pending deletions are carried out before the search.
        flushDeferredDeletes();
        QVERIFY(picker.dialog->findChildren<QMovie *>().isEmpty());
        QVERIFY(!picker.picture().isNull());
        QCOMPARE(picker.infoLabel->text(), facts);
    }

    // Qt 6.4 has no APNG player and reads the first frame: the pane decodes the frames and plays them itself, as the
    // preview window plays the theme made of them.
    void apngPlaysItsFrames()
    {
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("bounce.apng")));
        // A first picture must be there at once; the frame count in the text below may come later,
        // which is why that check waits.
        QVERIFY(!picker.picture().isNull());
        QTRY_COMPARE(picker.infoLabel->text(), QStringLiteral(u"bounce.apng\n32 × 24  •  1 KB\n4 frames"));
        const QImage first = picker.picture().toImage();
        QTRY_VERIFY(picker.picture().toImage() != first);
        // Fitted into the picture area with its aspect ratio.
        QCOMPARE(picker.picture().size(), QSize(32, 24).scaled(picker.previewLabel->size(), Qt::KeepAspectRatio));

        // Moving on stops it: no frame of it comes back over the next file.
        picker.highlight(fixture(QStringLiteral("photo.png")));
        QTRY_COMPARE(picker.infoLabel->text(), QStringLiteral(u"photo.png\n64 × 48  •  1 KB"));
        const QImage photo = picker.picture().toImage();
        // Gives a timer or decoder left over from the animation time to put one of its frames over
        // the photo.
        QTest::qWait(600);
        QCOMPARE(picker.picture().toImage(), photo);
    }

    void movingToStillStopsAndReleasesMovie()
    {
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("spin.GIF")));
        // QPointer turns null when the movie is deleted, so the checks below can look at it
        // whether the pane has deleted it already or only stopped it.
        QPointer<QMovie> first = picker.movie();
        QVERIFY(first);
        picker.highlight(fixture(QStringLiteral("pulse.webp")));
        QPointer<QMovie> second = picker.movie();
        QVERIFY(second && second != first);
        // Either outcome will do at this point: deleted already, or stopped and waiting for
        // deletion. After the flush further down only deletion counts.
        QVERIFY(!first || first->state() == QMovie::NotRunning);

        picker.highlight(fixture(QStringLiteral("photo.png")));
        QVERIFY(!picker.movie());
        QVERIFY2(!second || second->state() == QMovie::NotRunning, "the animation must stop at once");
        QVERIFY(!picker.picture().isNull());
        QCOMPARE(picker.infoLabel->text(), QStringLiteral(u"photo.png\n64 × 48  •  1 KB"));

        flushDeferredDeletes();
        QVERIFY(!first);
        QVERIFY(!second);
        QVERIFY(picker.dialog->findChildren<QMovie *>().isEmpty());
    }

    // Read at the pane's size: decoded whole, 192 MB, it would be more than Qt's reader allows and show nothing.
    void largePhotoIsReadAtTheSizeShown()
    {
        QString error;
        QVERIFY2(writeLargeJpeg(fixture(QStringLiteral("photo.jpg")), QSize(8000, 6000), &error), qPrintable(error));
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("photo.jpg")));
        // The file's size depends on how the JPEG was compressed, so the text is compared only up
        // to the kilobyte figure.
        QVERIFY2(picker.infoLabel->text().startsWith(QStringLiteral(u"photo.jpg\n8000 × 6000  •  ")),
                 qPrintable(picker.infoLabel->text()));
        const QSize area = picker.previewLabel->size() * picker.previewLabel->devicePixelRatioF();
        QCOMPARE(picker.picture().size(), QSize(8000, 6000).scaled(area, Qt::KeepAspectRatio));
        const QColor middle =
            picker.picture().toImage().pixelColor(picker.picture().width() / 2, picker.picture().height() / 2);
        // JPEG is lossy, so red may be anything from 121 to 135 around 0x80 (128). A black or
        // white picture of the right size still fails.
        QVERIFY2(qAbs(middle.red() - 0x80) < 8, qPrintable(middle.name()));
    }

    void rotatedJpegShowsUpright()
    {
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("turned.jpg")));

        QCOMPARE(picker.infoLabel->text(), QStringLiteral(u"turned.jpg\n40 × 60  •  1 KB"));
        const QImage shown = picker.picture().toImage();
        QVERIFY(shown.height() > shown.width());
        // Sampled at 1/8 and 7/8 of the height, well away from the edges and from the middle where
        // the colours meet; for a height of 180 these are rows 22 and 157. Red above blue also
        // tells the right turn from the opposite one, which would have the same size.
        const QColor top = shown.pixelColor(shown.width() / 2, shown.height() / 8);
        const QColor bottom = shown.pixelColor(shown.width() / 2, shown.height() * 7 / 8);
        QVERIFY2(top.red() > 200 && top.blue() < 80, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 200 && bottom.red() < 80, qPrintable(bottom.name()));
    }

    void resizingRescalesFromFullResolution()
    {
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("detailed.png")));
        const QSize large = picker.previewLabel->size();

        // Shrinking comes first so that a small picture exists. A pane that enlarged that one
        // instead of going back to the file would show a blurred result after the second resize.
        picker.dialog->resize(picker.dialog->minimumSizeHint());
        QTRY_VERIFY(picker.previewLabel->width() < large.width());
        QCOMPARE(picker.picture().size(), detailed.size().scaled(picker.previewLabel->size(), Qt::KeepAspectRatio));

        picker.dialog->resize(1300, 850);
        QTRY_VERIFY(picker.previewLabel->width() > large.width());
        // Read again from the file at the size shown, as the pane reads it: the PNG reader scales as it decodes.
        QImageReader reader(fixture(QStringLiteral("detailed.png")));
        reader.setScaledSize(detailed.size().scaled(picker.previewLabel->size(), Qt::KeepAspectRatio));
        const QImage expected = reader.read();
        QCOMPARE(picker.picture().size(), expected.size());
        // QImage compares unequal when the formats differ, so both are brought to one format and
        // only the pixels decide.
        QVERIFY2(picker.picture().toImage().convertToFormat(QImage::Format_RGB32) ==
                     expected.convertToFormat(QImage::Format_RGB32),
                 "the picture must be scaled from the decoded image, not from the smaller picture shown before");
    }

    void resizingRefitsAnimation()
    {
        Picker picker(dir.path());
        picker.highlight(fixture(QStringLiteral("pulse.webp")));
        // The same pointer is used after both resizes: the pane is expected to rescale the running
        // movie, not to replace it with a new one.
        QMovie *movie = picker.movie();
        QVERIFY(movie);
        const QSize large = picker.previewLabel->size();

        picker.dialog->resize(picker.dialog->minimumSizeHint());
        QTRY_VERIFY(picker.previewLabel->width() < large.width());
        picker.dialog->resize(1250, 800);
        QTRY_VERIFY(picker.previewLabel->width() > large.width());
        // A wide frame is limited by the width: 50 × 20 in a 300 × 200 label becomes 300 × 120.
        QCOMPARE(movie->scaledSize(), QSize(50, 20).scaled(picker.previewLabel->size(), Qt::KeepAspectRatio));
        QCOMPARE(movie->state(), QMovie::Running);
    }

    void highlightingInTheListUpdatesThePane()
    {
        Picker picker(dir.path());
        auto *list = picker.dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
        QVERIFY(list);
        QModelIndex photo;
        // Looked up again on each try while the model loads its rows. With no match the list is
        // empty, and value(0) then gives an invalid index instead of reading past the end.
        QTRY_VERIFY((photo = list->model()
                                 ->match(list->model()->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                                         QStringLiteral("photo.png"), 1, Qt::MatchExactly)
                                 .value(0))
                        .isValid());
        // The click goes to a position in the viewport, so the row has to be scrolled into view or
        // the click would miss it.
        list->scrollTo(photo);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(photo).center());
        QCOMPARE(picker.infoLabel->text(), QStringLiteral(u"photo.png\n64 × 48  •  1 KB"));
    }

    // The field's file is selected when the picker opens, and the pane shows it before anything is clicked.
    void preSelectedFileIsShown()
    {
        QFileDialog *dialog = createFileDialogWithImagePreview(nullptr, QStringLiteral("Pick"), dir.path(),
                                                               {QStringLiteral("All files (*)")});
        dialog->resize(1100, 700);
        QString shown;
        // Set up beforehand because runFilePicker returns only when the dialog is finished. The
        // dialog is the timer's context object, so the lambda does not run once the dialog is
        // gone; rejecting it ends the wait, and no file is returned.
        QTimer::singleShot(300, dialog, [dialog, &shown] {
            shown = dialog->findChild<QLabel *>(QStringLiteral("infoLabel"))->text();
            dialog->reject();
        });
        QCOMPARE(runFilePicker(dialog, dir.filePath(QStringLiteral("photo.png"))), QString());
        QCOMPARE(shown, QStringLiteral(u"photo.png\n64 × 48  •  1 KB"));
        flushDeferredDeletes();
    }

    void destroyingTheDialogReleasesTheAnimation()
    {
        // Held by pointer so that the picker, and the dialog with it, can be destroyed in the
        // middle of the test while its movie is still playing.
        auto picker = std::make_unique<Picker>(dir.path());
        picker->highlight(fixture(QStringLiteral("spin.GIF")));
        QPointer<QMovie> movie = picker->movie();
        QVERIFY(movie);
        picker.reset();
        flushDeferredDeletes();
        QVERIFY(!movie);
    }
};

// Supplies main() with the QApplication that the dialogs need and runs the private slots in the
// order they are declared, with each _data slot supplying the rows for the test it is named after.
QTEST_MAIN(ImagePreviewPaneTest)
#include "tst_imagepreviewpane.moc"
