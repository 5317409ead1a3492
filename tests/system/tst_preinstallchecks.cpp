// SPDX-License-Identifier: GPL-3.0-or-later
// The checks before an installation that do not depend on where they run. /boot, the real crypttab path and the
// checks inside installTheme are tested in the install sandbox (tests/integration/tst_preinstallsandbox.cpp).
#include "system/installreview.h"
#include "system/preinstallchecks.h"
#include "theme/bootuiscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// Creates the parent folders as needed. A failure to do so is not checked here because opening the
// file then fails too. Empty content counts as success and leaves an empty file, since 0 bytes
// written equals a size of 0.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The CRC-32 that PNG prescribes: start with all bits set, feed each byte in from the low end,
// invert at the end. For the four bytes "IEND" it gives 0xAE426082, the value that ends ordinary
// PNG files.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        // char may be signed. Without the cast a byte such as 0x89 would widen to 0xFFFFFF89 and
        // spoil the upper bits.
        crc ^= quint8(byte);
        // Subtracting the lowest bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays a chunk out as PNG wants it: length, type, data, checksum, with both numbers big-endian.
// The length counts the data alone, while the checksum covers type and data. A chunk without data
// therefore takes 12 bytes.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray length(4, '\0');
    qToBigEndian(quint32(data.size()), length.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return length + type + data + crc;
}

// A PNG that holds its header and no pixels: all that reading its size needs, so a frame of any size costs a few
// bytes on disk and nothing in memory.
QByteArray pngHeaderOnly(int width, int height)
{
    // Width takes bytes 0 to 3 and height bytes 4 to 7. The last three bytes, for compression,
    // filter and interlace, stay zero, which is the standard choice for each.
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    // 57 bytes for a frame of any size: 8 for the signature, 25 for the header chunk and 12 for
    // each of the two empty chunks.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray()) +
           pngChunk("IEND", QByteArray());
}

// Frames of the given sizes, in order.
struct FrameRun
{
    int count;
    int width;
    int height;
};

} // namespace
// Lets QList<FrameRun> serve as a column of test data. The macro has to stand at global scope, so
// it comes after the namespace is closed.
Q_DECLARE_METATYPE(FrameRun)

using namespace Qt::StringLiterals;

// Each test starts from a theme and a set of locations that give no warning, changes one thing,
// and compares the log or the answer with what that change should bring. The functions ending in
// _data supply the rows for the test of the same name.
class TestPreInstallChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // another row's files.
    void init();
    void reviewSaysWhatTheInstallationWouldSay_data();
    void reviewSaysWhatTheInstallationWouldSay();

    void crypttab_data();
    void crypttab();
    void passwordPromptInTheme_data();
    void passwordPromptInTheme();
    void bootMemoryEstimate_data();
    void bootMemoryEstimate();
    void scriptPlugin_data();
    void scriptPlugin();
    void systemPluginFolderHoldsTheScriptPlugin();
    void bootFolderThatCannotBeMeasured();

private:
    // Places in the scratch folder: a roomy /boot, a plugin folder with script.so, no crypttab.
    SystemLocations scratchLocations() const;
    QStringList check(const QString &themeFolder, const SystemLocations &locations);

    std::unique_ptr<QTemporaryDir> scratch;
    QString theme;
};

void TestPreInstallChecks::init()
{
    // Replacing the pointer deletes the previous folder with all it held. Otherwise the frames of
    // one bootMemoryEstimate() row would add to those of the next.
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
    theme = scratch->filePath(QStringLiteral("theme"));
    // A script with one picture and no password prompt. There is no frames folder yet;
    // bootMemoryEstimate() adds one.
    QVERIFY(writeFile(theme + QStringLiteral("/theme.script"), "bg = Sprite(Image(\"background.png\"));\n"));
    QVERIFY(writeFile(theme + QStringLiteral("/theme.plymouth"),
                      "[Plymouth Theme]\nName=Theme\nModuleName=script\n\n[script]\n"
                      "ImageDir=/usr/share/plymouth/themes/theme\n"
                      "ScriptFile=/usr/share/plymouth/themes/theme/theme.script\n"));
    // The content does not matter: scriptPlugin() writes other bytes to its script.so and expects
    // it to be found as well.
    QVERIFY(writeFile(scratch->filePath(QStringLiteral("plugins/script.so")), "not really a plugin"));
}

SystemLocations TestPreInstallChecks::scratchLocations() const
{
    SystemLocations locations;
    // The scratch folder exists, so its free space can be measured. The tests that count warnings
    // rely on there being enough of it.
    locations.bootFolder = scratch->path();
    locations.crypttab = scratch->filePath(QStringLiteral("no-crypttab"));
    locations.plymouthdConf = scratch->filePath(QStringLiteral("no-plymouthd.conf"));
    locations.plymouthPluginFolders = {scratch->filePath(QStringLiteral("plugins"))};
    locations.defaultThemeTool.clear();
    return locations;
}

// Runs the checks and returns their log lines in order. A run that stops, or that succeeds but
// still carries an error text, is recorded as a test failure. qFail() does not leave the calling
// test, which goes on with the lines logged so far.
QStringList TestPreInstallChecks::check(const QString &themeFolder, const SystemLocations &locations)
{
    QStringList log;
    const Result<> checked = runPreInstallChecks([&log](const QString &line) { log << line; }, themeFolder, locations);
    if (!checked.succeeded() || !checked.error().isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the checks stopped: ") + checked.error()), __FILE__, __LINE__);
    return log;
}

// The situation is a key word that the test turns into changes to the folders. An empty refusal
// means that the installation may go ahead.
void TestPreInstallChecks::reviewSaysWhatTheInstallationWouldSay_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("warnings");
    QTest::addRow("nothing to say") << u"good"_s << QString() << QStringList();
    QTest::addRow("a warning to decide on")
        << u"no plugin"_s << QString()
        << QStringList{u"Plymouth's script plugin (script.so) is not installed, so the theme cannot show at boot; "
                       u"install the package \"plymouth\" (and \"plymouth-label\" for the text of prompts and "
                       u"messages)."_s};
    // Qt Test collects the rows before init() makes their scratch folder, so its path is not known
    // here. The %1 holds its place until the test fills it in.
    QTest::addRow("a theme folder that is gone")
        << u"gone"_s << u"Theme dir does not exist: %1/gone"_s << QStringList();
    // What the root script would refuse stops it before the checks of the machine.
    QTest::addRow("a distribution's theme of that name")
        << u"foreign"_s
        << u"A boot splash named 'theme' is already installed and was not made by Lumivane; choose another theme "
           u"name."_s
        << QStringList();
}

// A situation that none of the branches names, such as "good", leaves the starting locations as
// they are.
void TestPreInstallChecks::reviewSaysWhatTheInstallationWouldSay()
{
    QFETCH(QString, situation);
    QFETCH(QString, refusal);
    QFETCH(QStringList, warnings);
    SystemLocations locations = scratchLocations();
    // Keeps the themes installed on this machine out of the result. The folder does not exist
    // unless the "foreign" row creates it.
    locations.themesFolder = scratch->filePath(u"themes"_s);
    QString folder = theme;
    if (situation == u"no plugin"_s)
        locations.plymouthPluginFolders = {scratch->filePath(u"no-plugins"_s)};
    if (situation == u"gone"_s)
        folder = scratch->filePath(u"gone"_s);
    // Takes the name "theme", the same one the review is asked about, with a descriptor that uses
    // another plugin.
    if (situation == u"foreign"_s)
        QVERIFY(writeFile(scratch->filePath(u"themes/theme/theme.plymouth"_s),
                          "[Plymouth Theme]\nName=Theme\nModuleName=two-step\n"));
    const InstallReview review = reviewInstallation(u"theme"_s, folder, locations);
    // arg() complains at run time when the text has no place marker, so only a text with %1 goes
    // through it. With a scratch folder /tmp/x the refusal reads "Theme dir does not exist:
    // /tmp/x/gone".
    QCOMPARE(review.refusal, refusal.contains(u"%1"_s) ? refusal.arg(scratch->path()) : refusal);
    QCOMPARE(review.warnings, warnings);
}

void TestPreInstallChecks::crypttab_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("unlocks");

    // A null array stands for no file at all, while the empty one in the next row makes a file of
    // zero bytes. The test tells them apart with isNull().
    QTest::addRow("no file") << QByteArray() << false;
    QTest::addRow("empty") << QByteArray("") << false;
    QTest::addRow("blank lines and spaces") << QByteArray("\n   \n\t\n") << false;
    QTest::addRow("comments only") << QByteArray("# <target name> <source device> <key file> <options>\n"
                                                 "   # cryptroot UUID=1234 none luks\n")
                                   << false;
    // The middle line holds nothing but a carriage return and must still count as blank.
    QTest::addRow("comments with Windows line ends") << QByteArray("# one\r\n\r\n# two\r\n") << false;
    QTest::addRow("one disk") << QByteArray("cryptroot UUID=1234 none luks,discard\n") << true;
    // Swap with a random key asks nobody for a password, yet it counts: any entry is enough,
    // whatever its key file.
    QTest::addRow("disk after comments") << QByteArray("# header\n\ncryptswap /dev/sda2 /dev/urandom swap\n") << true;
    QTest::addRow("indented disk without final line feed") << QByteArray("\t  cryptroot /dev/sda3 none luks") << true;
}

void TestPreInstallChecks::crypttab()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, unlocks);
    const QString path = scratch->filePath(QStringLiteral("crypttab"));
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    QCOMPARE(machineUnlocksDisksAtBoot(path), unlocks);
}

void TestPreInstallChecks::passwordPromptInTheme_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("prompts");

    // The prompt lines come from the program's own generator, so this row follows along when the
    // generated script changes.
    const QString plain = QStringLiteral("bg = Sprite(Image(\"background.png\"));\n");
    const QString withPrompts = plain + promptScriptLines(false, false).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QTest::addRow("generated with prompts") << "theme.script" << withPrompts << true;
    QTest::addRow("generated without prompts") << "theme.script" << plain << false;
    // The function's name is in the file, so a plain text search that ignores comments would
    // wrongly answer true.
    QTest::addRow("call commented out") << "theme.script"
                                        << plain + QStringLiteral("# Plymouth.SetDisplayPasswordFunction(ask);\n")
                                        << false;
    QTest::addRow("call in a file that is not a script") << "notes.txt" << withPrompts << false;
}

void TestPreInstallChecks::passwordPromptInTheme()
{
    QFETCH(QString, fileName);
    QFETCH(QString, script);
    QFETCH(bool, prompts);
    // A folder apart from the theme that init() made, so the file written here is the only one in
    // it.
    const QString folder = scratch->filePath(QStringLiteral("prompt-theme"));
    QVERIFY(writeFile(folder + QLatin1Char('/') + fileName, script.toUtf8()));
    QCOMPARE(themeShowsPasswordPrompt(folder), prompts);
}

void TestPreInstallChecks::bootMemoryEstimate_data()
{
    QTest::addColumn<QList<FrameRun>>("frames");
    QTest::addColumn<int>("mebibytes");
    QTest::addColumn<bool>("warns");

    // The estimate is width times height times 4 bytes, summed over the frames and rounded up to
    // whole MiB. For 400 frames of 320x240 that is 122,880,000 bytes, or 117.2 MiB, which gives
    // 118.
    QTest::addRow("no frames") << QList<FrameRun>() << 0 << false;
    QTest::addRow("many small frames") << QList<FrameRun>{{400, 320, 240}} << 118 << false;
    // One 512x512 frame takes exactly 1 MiB, so this row and the next sit on both sides of the
    // limit: 150 passes, 151 warns.
    QTest::addRow("exactly 150 MiB") << QList<FrameRun>{{150, 512, 512}} << 150 << false;
    QTest::addRow("one MiB more") << QList<FrameRun>{{151, 512, 512}} << 151 << true;
    // Two frames of 7680x4320 take 253.125 MiB, which is rounded up to 254.
    QTest::addRow("two 8K frames") << QList<FrameRun>{{2, 7680, 4320}} << 254 << true;
    // Judged by the first frame alone this would read 256 MiB.
    QTest::addRow("frames of different sizes") << QList<FrameRun>{{1, 8192, 4096}, {1, 4096, 2048}} << 160 << true;
}

void TestPreInstallChecks::bootMemoryEstimate()
{
    QFETCH(QList<FrameRun>, frames);
    QFETCH(int, mebibytes);
    QFETCH(bool, warns);
    // Counts on across the runs, so the second size continues the numbering and does not overwrite
    // the first frame.
    int index = 0;
    for (const FrameRun &run : frames) {
        const QByteArray png = pngHeaderOnly(run.width, run.height);
        // Numbers are padded to four digits, as in frame_0007.png. The picture is built once for
        // each run, as its frames are identical.
        for (int i = 0; i < run.count; ++i, ++index)
            QVERIFY(writeFile(theme + QStringLiteral("/frames/frame_%1.png").arg(index, 4, 10, QLatin1Char('0')), png));
    }

    const QStringList log = check(theme, scratchLocations());
    // Expected in the row without frames too, where the log must name 0 MiB.
    QVERIFY2(log.contains(QStringLiteral("Check: the animation needs about %1 MiB of memory at boot.").arg(mebibytes)),
             qPrintable(log.join(QLatin1Char('\n'))));
    const QString warning = QStringLiteral("WARNING: The animation needs about %1 MiB of memory at boot; consider "
                                           "fewer or smaller frames.")
                                .arg(mebibytes);
    QCOMPARE(log.contains(warning), warns);
    // With the line above, this shows that the memory warning is the only one and that no other
    // check objected.
    QCOMPARE(log.filter(QStringLiteral("WARNING: ")).size(), warns ? 1 : 0);
}

// An empty foundIn means that the plugin must not be found and the warning must appear.
void TestPreInstallChecks::scriptPlugin_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("pluginFile");
    QTest::addColumn<QString>("foundIn");

    QTest::addRow("in the only folder") << QStringList{"a"} << "a/script.so"
                                        << "a";
    QTest::addRow("in a later folder") << QStringList{"a", "b"} << "b/script.so"
                                       << "b";
    QTest::addRow("other plugins only") << QStringList{"a"} << "a/two-step.so" << QString();
    // Writing the file x creates script.so as its parent folder. The name then exists, but it is
    // not a plugin.
    QTest::addRow("a folder of that name") << QStringList{"a"} << "a/script.so/x" << QString();
    // The plugin is there, but only in a folder that is not on the list.
    QTest::addRow("folder missing") << QStringList{"missing"} << "a/script.so" << QString();
}

void TestPreInstallChecks::scriptPlugin()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, pluginFile);
    QFETCH(QString, foundIn);
    const QDir plugins(scratch->filePath(QStringLiteral("plugin-test")));
    QVERIFY(writeFile(plugins.filePath(pluginFile), "ELF"));
    SystemLocations locations = scratchLocations();
    // Drops the folder in which init() put a script.so. If it stayed, the plugin would be found in
    // every row.
    locations.plymouthPluginFolders.clear();
    for (const QString &folder : folders)
        locations.plymouthPluginFolders << plugins.filePath(folder);

    const QStringList log = check(theme, locations);
    const QString warning = QStringLiteral("WARNING: Plymouth's script plugin (script.so) is not installed, so the "
                                           "theme cannot show at boot; install the package \"plymouth\" (and "
                                           "\"plymouth-label\" for the text of prompts and messages).");
    if (foundIn.isEmpty()) {
        QVERIFY2(log.contains(warning), qPrintable(log.join(QLatin1Char('\n'))));
    } else {
        QVERIFY(!log.contains(warning));
        // The message must name the folder that holds the plugin: in the row with "a" and "b" that
        // is "b", not the first one searched.
        QVERIFY(log.contains(
            QStringLiteral("Check: Plymouth's script plugin is installed in %1.").arg(plugins.filePath(foundIn))));
    }
}

// The folder Plymouth itself names, on a machine where Plymouth is installed.
void TestPreInstallChecks::systemPluginFolderHoldsTheScriptPlugin()
{
    const QStringList folders = systemPlymouthPluginFolders();
    // Comes before the skip, so the list must have an entry even where Plymouth is not installed.
    QVERIFY(!folders.isEmpty());
    if (QStandardPaths::findExecutable(QStringLiteral("plymouth")).isEmpty())
        QSKIP("Plymouth is not installed (Debian package plymouth)");
    QVERIFY2(QFileInfo(QDir(folders.first()).filePath(QStringLiteral("script.so"))).isFile(),
             qPrintable(folders.join(QLatin1Char(' '))));

    SystemLocations locations = scratchLocations();
    // With no folders given, the checks are expected to fall back on the system's own list, so the
    // message has to name its first entry.
    locations.plymouthPluginFolders.clear();
    const QStringList log = check(theme, locations);
    QVERIFY2(log.contains(QStringLiteral("Check: Plymouth's script plugin is installed in %1.").arg(folders.first())),
             qPrintable(log.join(QLatin1Char('\n'))));
}

// Nothing to measure is no reason to refuse: the install goes on with a warning.
void TestPreInstallChecks::bootFolderThatCannotBeMeasured()
{
    SystemLocations locations = scratchLocations();
    locations.bootFolder = scratch->filePath(QStringLiteral("no-boot-here"));
    const QStringList log = check(theme, locations);
    // Also fixes the order: the line about free space in the boot folder is the first one logged.
    QCOMPARE(log.first(),
             QStringLiteral("WARNING: Cannot tell how much space is free in %1.").arg(locations.bootFolder));
    QCOMPARE(log.filter(QStringLiteral("WARNING: ")).size(), 1);
}

// Runs under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestPreInstallChecks)
#include "tst_preinstallchecks.moc"
