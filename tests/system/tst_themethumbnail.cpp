// SPDX-License-Identifier: GPL-3.0-or-later
// The small pictures the Installed Themes list shows, kept in the user's cache instead of the themes folder.
#include "system/themethumbnail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Checks how a theme's small picture is stored, found and forgotten, using theme folders built on
// the spot. folderWith() makes such a folder below the temporary one, and the tests hand its path
// to ThemeThumbnail, whose cache file is found through the theme's id. initTestCase() has to run
// first, because it moves the cache to Qt's test location and clears it. The tests share that
// cache, so each uses ids of its own.
class ThemeThumbnailTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir work;

    // Returns an empty path as soon as any step fails. The name may contain subfolders, as in
    // "installed/dawn", and the missing parents are made too.
    QString folderWith(const QString &name, const QStringList &pictures, QSize size = QSize(64, 36))
    {
        const QString folder = work.filePath(name);
        if (!QDir().mkpath(folder))
            return QString();
        for (const QString &picture : pictures) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            if (!image.save(QDir(folder).filePath(picture)))
                return QString();
        }
        // Opening for writing is enough to create the empty descriptor. It is named after the last
        // part of the path, so "stock/spinner" gets spinner.plymouth.
        QFile descriptor(QDir(folder).filePath(QFileInfo(folder).fileName() + QStringLiteral(".plymouth")));
        if (!descriptor.open(QIODevice::WriteOnly))
            return QString();
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This must come before cachedPath() is asked: the folder removed below would otherwise be
        // the one in the user's real cache.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(work.isValid());
        QDir(QFileInfo(ThemeThumbnail::cachedPath(QStringLiteral("x"))).path()).removeRecursively();
    }

    void keptSmallInTheUsersCache()
    {
        // A preview of a 4K screen, as the generation writes it.
        const QString generated =
            folderWith(QStringLiteral("dawn"), {QStringLiteral("preview.png")}, QSize(3840, 2160));
        QVERIFY(!generated.isEmpty());
        QVERIFY(ThemeThumbnail::store(QStringLiteral("dawn"), generated));
        const QString kept = ThemeThumbnail::cachedPath(QStringLiteral("dawn"));
        QVERIFY2(kept.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)),
                 qPrintable(kept));
        // Both sides shrink by 15, from 3840x2160 to 256x144, so the shape is kept.
        QCOMPARE(QImageReader(kept).size(), QSize(256, 144));

        // The installed copy holds no preview: the list still shows the theme by the picture kept.
        const QString installed = folderWith(QStringLiteral("installed/dawn"), {QStringLiteral("background.png")});
        QCOMPARE(ThemeThumbnail::pictureFor(QStringLiteral("dawn"), installed), kept);

        ThemeThumbnail::forget(QStringLiteral("dawn"));
        QVERIFY(!QFile::exists(kept));
        // With the kept picture gone, the same call falls back on the installed folder's
        // background, which shows that the cache was asked first before.
        QCOMPARE(ThemeThumbnail::pictureFor(QStringLiteral("dawn"), installed),
                 QDir(installed).filePath(QStringLiteral("background.png")));
    }

    void withoutAPreviewTheBackgroundServes()
    {
        const QString folder = folderWith(QStringLiteral("plain"), {QStringLiteral("background.png")});
        QVERIFY(ThemeThumbnail::store(QStringLiteral("plain"), folder));
        QVERIFY(QFile::exists(ThemeThumbnail::cachedPath(QStringLiteral("plain"))));
        // Nothing to draw it from: nothing is kept, and nothing else fails.
        const QString empty = folderWith(QStringLiteral("empty"), {});
        QVERIFY(!ThemeThumbnail::store(QStringLiteral("empty"), empty));
        QVERIFY(!QFile::exists(ThemeThumbnail::cachedPath(QStringLiteral("empty"))));
    }

    void stockThemesShowAPictureOfTheirOwn_data()
    {
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("shown");
        // As Debian's plymouth-themes lays them out.
        QTest::addRow("spinner") << QStringList{QStringLiteral("animation-0001.png"), QStringLiteral("bullet.png"),
                                                QStringLiteral("background-tile.png"), QStringLiteral("watermark.png")}
                                 << QStringLiteral("background-tile.png");
        // The numbered throbber pictures are frames of an animation, so the single box.png is
        // expected although it comes after them.
        QTest::addRow("spinfinity") << QStringList{QStringLiteral("throbber-00.png"), QStringLiteral("throbber-01.png"),
                                                   QStringLiteral("box.png")}
                                    << QStringLiteral("box.png");
        QTest::addRow("text only") << QStringList() << QString();
    }

    void stockThemesShowAPictureOfTheirOwn()
    {
        QFETCH(QStringList, pictures);
        QFETCH(QString, shown);
        // The row's name serves as the id, with "text only" becoming "text-only". Nothing was
        // stored under these ids, so the answer has to come from the folder.
        const QString id = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString folder = folderWith(QStringLiteral("stock/") + id, pictures);
        QVERIFY(!folder.isEmpty());
        // Joining an empty name to the folder would give the folder's own path, so the case
        // without a picture is compared with an empty text.
        QCOMPARE(ThemeThumbnail::pictureFor(id, folder), shown.isEmpty() ? QString() : QDir(folder).filePath(shown));
    }
};

QTEST_GUILESS_MAIN(ThemeThumbnailTest)
#include "tst_themethumbnail.moc"
