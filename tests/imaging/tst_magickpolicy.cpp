// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/runmark.h"
#include "goneprocess.h"
#include "imaging/magickpolicy.h"
#include "imagingtestsupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include <unistd.h>

using namespace ImagingTest;

namespace {

// Checks the resource policy prepared for an ImageMagick run, first as plain text and number
// handling, then against the installed program. The table tests feed strings to the parsing,
// raising and error-matching functions and start no process. The tests that call prepare() skip
// when ImageMagick is missing, then compare the environment the policy hands out with its private
// folder and with what the program reports or writes under it. Some tests also change process-wide
// variables such as TMPDIR, which must be in place before the policy code looks at them.
constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 GiB = 1024 * MiB;

// The resource part of Debian 12's policy, with one rule of each other kind it has.
const QString debianPolicy = QStringLiteral(R"(<policymap>
  <!-- <policy domain="resource" name="temporary-path" value="/tmp"/> -->
  <policy domain="resource" name="memory" value="256MiB"/>
  <policy domain="resource" name="map" value="512MiB"/>
  <policy domain="resource" name="width" value="16KP"/>
  <policy domain="resource" name="height" value="16KP"/>
  <!-- <policy domain="resource" name="list-length" value="128"/> -->
  <policy domain="resource" name="area" value="128MP"/>
  <policy domain="resource" name="disk" value="1GiB"/>
  <policy domain="coder" rights="none" pattern="PS" />
  <policy domain="path" rights="none" pattern="@*"/>
</policymap>
)");

// What `-list resource` reports for one resource, in bytes.
qint64 reportedLimit(const QString &listing, const QString &resource)
{
    // Multiline matching lets ^ and $ anchor at each line of the listing, so the name has to start
    // its own line. Matching is case-sensitive, which is why callers pass "Memory" here although
    // the policy file says "memory".
    const QRegularExpression line(QStringLiteral("^\\s*%1:\\s*(\\S+)\\s*$").arg(resource),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(listing);
    // A missing resource gives -1, the same value parseLimit() gives for text it does not
    // understand, so callers test for a limit above 0 before they compare.
    return match.hasMatch() ? MagickPolicy::parseLimit(match.captured(1)) : -1;
}

// Runs the program under the given environment, so the result shows the limits in force there
// rather than the text of a policy file. Call it only after findImageMagick() has returned a path.
QString listResources(const QProcessEnvironment &environment)
{
    return runProcess(findImageMagick(), {QStringLiteral("-list"), QStringLiteral("resource")}, ProcessLimits(),
                      environment)
        .value()
        .standardOutput;
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in _data fills a table first,
// and the slot of the same name without the ending then runs once per row, so the two names must
// stay in step.
class MagickPolicyTest : public QObject
{
    Q_OBJECT

private slots:
    void parsesLimits_data();
    void parsesLimits();
    void raisesOnlyLimitsBelowTheBudget_data();
    void raisesOnlyLimitsBelowTheBudget();
    void recognisesResourceLimitErrors_data();
    void recognisesResourceLimitErrors();
    void raisesTheLoadedPolicyAndKeepsItsRules();
    void leavesSmallAnimationsToTheSystemPolicy();
    void temporaryFilesStayInThePrivateFolder();
    void keepsTheUsersConfigureFolders();
    void removesOnlyLeftoversOfGoneProcesses();
};

void MagickPolicyTest::parsesLimits_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("bytes");

    QTest::addRow("binary mega") << QStringLiteral("256MiB") << 256 * MiB;
    QTest::addRow("binary giga") << QStringLiteral("1GiB") << GiB;
    // The expected value stays in integers: 3 * GiB / 2 is 1610612736, so the fraction must be
    // applied before the result is cut to whole bytes.
    QTest::addRow("fraction") << QStringLiteral("1.5GiB") << 3 * GiB / 2;
    // Without the "i" the unit is decimal: 1GB is 1000000000, while 1GiB is 1073741824.
    QTest::addRow("decimal giga") << QStringLiteral("1GB") << qint64(1000000000);
    // Pixel counts use decimal units too, so 128MP is 128000000 and not 128 * MiB.
    QTest::addRow("megapixels") << QStringLiteral("128MP") << qint64(128000000);
    QTest::addRow("kilopixels") << QStringLiteral("16KP") << qint64(16000);
    QTest::addRow("plain number") << QStringLiteral("4096") << qint64(4096);
    // The largest qint64 makes "unlimited" compare as at least as high as any budget, so such a
    // limit needs no raising.
    QTest::addRow("unlimited") << QStringLiteral("unlimited") << std::numeric_limits<qint64>::max();
    // Percentages and empty text are not understood and give -1, which stands apart from every
    // real limit.
    QTest::addRow("percent") << QStringLiteral("50%") << qint64(-1);
    QTest::addRow("empty") << QString() << qint64(-1);
}

void MagickPolicyTest::parsesLimits()
{
    QFETCH(QString, value);
    QFETCH(qint64, bytes);
    QCOMPARE(MagickPolicy::parseLimit(value), bytes);
}

void MagickPolicyTest::raisesOnlyLimitsBelowTheBudget_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<qint64>("memoryCeiling");
    QTest::addColumn<QString>("expected");

    // Memory rises to what the animation needs, as far as the machine has it; map and disk, files in the temporary
    // folder, only to what one frame needs.
    QString raised = debianPolicy;
    // The 6 GiB the budget asks for is cut to the 3 GiB ceiling, and the new value is written as
    // plain bytes, 3221225472. The 1GiB disk limit already exceeds the 700 MiB frame budget, so no
    // replacement is made for it.
    raised.replace(QStringLiteral("name=\"memory\" value=\"256MiB\""),
                   QStringLiteral("name=\"memory\" value=\"%1\"").arg(3 * GiB));
    raised.replace(QStringLiteral("name=\"map\" value=\"512MiB\""),
                   QStringLiteral("name=\"map\" value=\"%1\"").arg(700 * MiB));
    // The whole text is compared, so comments, spacing and the coder and path rules have to come
    // through unchanged. The list-length line also keeps its 128, because it is inside a comment.
    QTest::addRow("stock Debian policy") << debianPolicy << 3 * GiB << raised;

    // 8GiB is above the 3 GiB target and "unlimited" is above the frame budget, so the input has
    // to come back exactly as it was.
    const QString high = QStringLiteral("<policy domain=\"resource\" name=\"memory\" value=\"8GiB\"/>\n"
                                        "<policy domain=\"resource\" name=\"disk\" value=\"unlimited\"/>\n");
    QTest::addRow("already high enough") << high << 3 * GiB << high;

    const QString stock = QStringLiteral("<policy domain=\"resource\" name=\"memory\" value=\"256MiB\"/>");
    // With a ceiling of 100 MiB the target is the smaller of 6 GiB and 100 MiB, which is below the
    // 256MiB already allowed. The policy keeps its higher value.
    QTest::addRow("never lowered") << stock << 100 * MiB << stock;

    // The comment opens and closes on other lines than the rule inside it, so looking at the
    // rule's line alone would wrongly raise the 1MiB.
    const QString commented = QStringLiteral("<!-- long\n<policy domain=\"resource\" name=\"memory\" value=\"1MiB\"/>"
                                             "\n-->\n<policy domain=\"coder\" rights=\"none\" pattern=\"PS\"/>\n");
    QTest::addRow("commented out") << commented << 3 * GiB << commented;

    // XML allows either quote and any order of attributes. Only the value changes; the single
    // quotes and the order stay.
    QTest::addRow("single quotes, value first")
        << QStringLiteral("<policy value='256MiB' name='memory' domain='resource'/>") << 3 * GiB
        << QStringLiteral("<policy value='%1' name='memory' domain='resource'/>").arg(3 * GiB);
    // The list length is a count, taken from the budget's own field and not from its byte sizes:
    // 128 becomes 816.
    QTest::addRow("list length") << QStringLiteral("<policy domain=\"resource\" name=\"list-length\" value=\"128\"/>")
                                 << 3 * GiB
                                 << QStringLiteral("<policy domain=\"resource\" name=\"list-length\" value=\"816\"/>");

    // A percentage parses as -1, which is numerically below any budget. It must be recognised as
    // not understood, or it would be overwritten as if it were a very low limit.
    const QString percent = QStringLiteral("<policy domain=\"resource\" name=\"memory\" value=\"50%\"/>");
    QTest::addRow("value not understood") << percent << 3 * GiB << percent;
}

void MagickPolicyTest::raisesOnlyLimitsBelowTheBudget()
{
    QFETCH(QString, policy);
    QFETCH(qint64, memoryCeiling);
    QFETCH(QString, expected);

    // These figures are shared by all rows, and a row varies only the ceiling. The pixel cache
    // need is larger than every ceiling used, so the ceiling decides the memory target.
    MagickPolicy::Budget budget;
    budget.pixelCacheBytes = 6 * GiB;
    budget.frameCacheBytes = 700 * MiB;
    budget.listLength = 816;
    budget.memoryCeiling = memoryCeiling;
    QCOMPARE(MagickPolicy::raiseResourceLimits(policy, budget), expected);
}

void MagickPolicyTest::recognisesResourceLimitErrors_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("isLimit");

    QTest::addRow("pixel cache")
        << QStringLiteral("convert: cache resources exhausted `long.gif' @ error/cache.c/OpenPixelCache/4246.\n")
        << true;
    QTest::addRow("allocation")
        << QStringLiteral("convert: memory allocation failed `long.gif' @ error/gif.c/ReadGIFImage/1304.\n") << true;
    QTest::addRow("dimensions")
        << QStringLiteral("convert: width or height exceeds limit `huge.gif' @ error/cache.c/OpenPixelCache/3909.\n")
        << true;
    // This message comes from the same source file and function as the allocation failure above,
    // so the wording has to decide and not the place that raised the error.
    QTest::addRow("corrupt") << QStringLiteral(
                                    "convert: improper image header `corrupt.gif' @ error/gif.c/ReadGIFImage/1028.\n")
                             << false;
    QTest::addRow("missing")
        << QStringLiteral(
               "convert: unable to open image `x.gif': No such file or directory @ error/blob.c/OpenBlob/2924.\n")
        << false;
}

void MagickPolicyTest::recognisesResourceLimitErrors()
{
    QFETCH(QString, message);
    QFETCH(bool, isLimit);
    QCOMPARE(MagickPolicy::isResourceLimitError(message), isLimit);
}

void MagickPolicyTest::raisesTheLoadedPolicyAndKeepsItsRules()
{
    const QString magick = findImageMagick();
    if (magick.isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    const QString systemPolicy = MagickPolicy::loadedPolicyPath(magick);
    if (systemPolicy.isEmpty())
        QSKIP("ImageMagick loads no policy file here, so there are no caps to raise");

    MagickPolicy policy;
    // 400 frames of 800x600 come to 192 million pixels, meant to be more than a stock memory limit
    // covers. Where the policy already allows it, the test skips below.
    const AnimationInfo longAnimation = animationOf(QSize(800, 600), 400);
    QVERIFY(policy.prepare(magick, longAnimation).succeeded());
    if (!policy.raisesLimits())
        QSKIP("The loaded policy already allows a 400-frame 800x600 animation");

    const QProcessEnvironment environment = policy.environment();
    const QString privateFolder = environment.value(QStringLiteral("MAGICK_CONFIGURE_PATH"));
    // Equality holds while the test's own environment sets no MAGICK_CONFIGURE_PATH. If it does,
    // the value has a second folder after a colon, as keepsTheUsersConfigureFolders() checks.
    QCOMPARE(privateFolder, policy.temporaryFolder());

    // Only resource lines differ from the policy the system loads.
    const QStringList original = QString::fromUtf8(readFile(systemPolicy)).split(QLatin1Char('\n'));
    const QStringList copy = QString::fromUtf8(readFile(QDir(privateFolder).filePath(QStringLiteral("policy.xml"))))
                                 .split(QLatin1Char('\n'));
    // Equal line counts have to be established first, because the loop uses one index for both
    // lists.
    QCOMPARE(copy.size(), original.size());
    for (int i = 0; i < copy.size(); ++i) {
        if (copy[i] != original[i])
            QVERIFY2(copy[i].contains(QLatin1String("domain=\"resource\"")), qPrintable(copy[i]));
    }

    const QString stock = listResources(QProcessEnvironment());
    const QString raised = listResources(environment);
    // Both figures come from the program itself, which shows that it really loads the private copy
    // and that the edited text means what was intended.
    const qint64 memoryBefore = reportedLimit(stock, QStringLiteral("Memory"));
    const qint64 memoryAfter = reportedLimit(raised, QStringLiteral("Memory"));
    QVERIFY2(memoryBefore > 0 && memoryAfter > memoryBefore, qPrintable(raised));
    // The files ImageMagick may write: what one 800x600 frame needs (as read and as coalesced, with headroom),
    // nowhere near the gigabytes the whole animation would take, whatever the free disk.
    const qint64 oneFrame = MagickPolicy::budgetFor(longAnimation).frameCacheBytes;
    for (const QString &resource : {QStringLiteral("Map"), QStringLiteral("Disk")}) {
        const qint64 limit = reportedLimit(raised, resource);
        // The extra MiB leaves room for rounding in the listing. The fixed 128 MiB bound does not
        // depend on budgetFor(), so a frame budget that came out far too large would fail here as
        // well.
        QVERIFY2(limit > 0 && limit <= oneFrame + MiB && limit < 128 * MiB,
                 qPrintable(resource + QLatin1String(":\n") + raised));
    }

    // A coder the system forbids stays forbidden.
    if (!readFile(systemPolicy).contains("rights=\"none\" pattern=\"PS\""))
        QSKIP("The system policy does not forbid PostScript, so there is no coder rule to check");
    QTemporaryDir work;
    QVERIFY(writeFile(work.filePath(QStringLiteral("page.ps")), "%!PS\nshowpage\n"));
    const Result<ProcessOutput> refused = runProcess(
        magick,
        {QStringLiteral("PS:") + work.filePath(QStringLiteral("page.ps")), work.filePath(QStringLiteral("page.png"))},
        ProcessLimits(), environment);
    // Failure alone proves little, since a conversion can fail for other reasons, such as a
    // missing PostScript interpreter. The message has to name the security policy.
    QVERIFY(!refused.succeeded());
    // A run that failed still carries its output, so value() can be read after succeeded()
    // returned false.
    const QString &errors = refused.value().standardError;
    QVERIFY2(errors.contains(QLatin1String("not allowed by the security policy")), qPrintable(errors));
}

void MagickPolicyTest::leavesSmallAnimationsToTheSystemPolicy()
{
    const QString magick = findImageMagick();
    if (magick.isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    // One animation is small, 64x64 with 12 frames or 49152 pixels, and the other is a default
    // AnimationInfo with nothing filled in. Neither may cause a private policy.
    for (const AnimationInfo &animation : {animationOf(QSize(64, 64), 12), AnimationInfo()}) {
        MagickPolicy policy;
        QVERIFY(policy.prepare(magick, animation).succeeded());
        QVERIFY(!policy.raisesLimits());
        QVERIFY(!policy.environment().contains(QStringLiteral("MAGICK_CONFIGURE_PATH")));
        // The temporary folder is set even when no limit is raised, so file containment does not
        // depend on the policy copy.
        QCOMPARE(policy.environment().value(QStringLiteral("MAGICK_TEMPORARY_PATH")), policy.temporaryFolder());
    }
}

// ImageMagick's temporary files (here its pixel cache, sent to the disk by memory limits of almost nothing) go into
// the run's own folder, which is gone once the run is over, also when ImageMagick was killed halfway; nothing is left
// in the temporary folder.
void MagickPolicyTest::temporaryFilesStayInThePrivateFolder()
{
    const QString magick = findImageMagick();
    if (magick.isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    QTemporaryDir temporary;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    // The variable has to change before prepare() makes the private folder, or the folder would
    // land outside the directory this test inspects.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    // The check macros return from the function when they fail, so the variable is put back by a
    // guard and not by a last statement.
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", savedTemporary); });

    // Declared outside the block so that the path can still be checked after the policy object has
    // been destroyed.
    QString folder;
    QStringList seenDuringTheRun;
    {
        MagickPolicy policy;
        QVERIFY(policy.prepare(magick, animationOf(QSize(200, 200), 2)).succeeded());
        folder = policy.temporaryFolder();
        QVERIFY(folder.startsWith(temporary.path() + QLatin1Char('/')));
        // On a busy machine the first piece of output can come after the cache is gone, so the folder is also
        // watched while ImageMagick runs.
        QStringList seenByTheWatcher;
        std::atomic<bool> running{true};
        // While the thread runs, it alone touches seenByTheWatcher and nobody writes folder, so
        // neither needs a lock. No check macro may stand between here and join(): an early return
        // would destroy a joinable thread, which ends the whole program.
        std::thread watcher([&] {
            while (running.load()) {
                for (const QString &name : QDir(folder).entryList(QDir::Files)) {
                    if (!seenByTheWatcher.contains(name))
                        seenByTheWatcher << name;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // Memory limits of almost nothing put the pixel cache on the disk, where it stays while the output is
        // written; refusing the output at its first piece kills ImageMagick before it can clean up.
        const QString errors = runProcessStreaming(
                                   magick,
                                   {QStringLiteral("-limit"), QStringLiteral("memory"), QStringLiteral("1KiB"),
                                    QStringLiteral("-limit"), QStringLiteral("map"), QStringLiteral("1KiB"),
                                    QStringLiteral("-size"), QStringLiteral("200x200"), QStringLiteral("xc:red"),
                                    QStringLiteral("xc:blue"), QStringLiteral("-coalesce"), QStringLiteral("PAM:-")},
                                   [&](QByteArrayView) {
                                       // This assignment replaces the list, so the watcher's names
                                       // are added only after the run. Returning false is what
                                       // refuses the output.
                                       seenDuringTheRun = QDir(folder).entryList(QDir::Files);
                                       return false;
                                   },
                                   ProcessLimits(), policy.environment())
                                   .value()
                                   .standardError;
        running = false;
        // After join() the watcher's list can be read without a race. A name seen in both places
        // appears twice, which does no harm because the check needs just one match.
        watcher.join();
        seenDuringTheRun << seenByTheWatcher;
        QVERIFY2(!seenDuringTheRun.filter(QStringLiteral("magick-")).isEmpty(),
                 qPrintable(seenDuringTheRun.join(QLatin1Char(' ')) + errors));
        // The private folder must be the sole entry, so a cache file written directly into the
        // temporary folder would fail the comparison.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(folder).fileName()});
    }
    // The policy object went out of scope just above, and its end has to take the folder along,
    // including files the killed program left in it.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void MagickPolicyTest::keepsTheUsersConfigureFolders()
{
    const QString magick = findImageMagick();
    if (magick.isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    QTemporaryDir userFolder;
    // Set before the policy object exists, so it stands for a folder the user configured before
    // the run.
    qputenv("MAGICK_CONFIGURE_PATH", userFolder.path().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("MAGICK_CONFIGURE_PATH"); });

    MagickPolicy policy;
    QVERIFY(policy.prepare(magick, animationOf(QSize(800, 600), 400)).succeeded());
    if (!policy.raisesLimits())
        QSKIP("The loaded policy already allows a 400-frame 800x600 animation");
    const QStringList folders =
        policy.environment().value(QStringLiteral("MAGICK_CONFIGURE_PATH")).split(QLatin1Char(':'));
    // The private folder comes first and the user's folder is kept behind it. The user's folder is
    // empty here, so the policy.xml found in the first one cannot have come from there.
    QCOMPARE(folders.size(), 2);
    QVERIFY(QFileInfo::exists(QDir(folders.first()).filePath(QStringLiteral("policy.xml"))));
    QCOMPARE(folders.last(), userFolder.path());
}

// A killed run leaves its private folder in the temporary folder, at whatever point it was killed: as soon as it is
// made, before anything is in it, or half removed. The next run removes it, and nothing else: not the folder of a
// process still running, not one of another name or owner, not a link.
void MagickPolicyTest::removesOnlyLeftoversOfGoneProcesses()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));

    const QString deadPid = QString::number(goneProcess());
    // Process numbers are reused, so this makes sure that the number still belongs to nobody
    // before folders are named after it.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + deadPid));

    const QDir folder(temporary.path());
    // The mark file as earlier versions wrote it, which no longer counts.
    const auto make = [&](const QString &name, const QString &markedBy) {
        return QDir().mkpath(folder.filePath(name)) &&
               writeFile(folder.filePath(name + QStringLiteral("/policy.xml")), "x") &&
               (markedBy.isEmpty() || writeFile(folder.filePath(name + QLatin1Char('/') + RunMark::fileName()),
                                                "Lumivane run " + markedBy.toLatin1() + '\n'));
    };
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    // The name holds the process number and a suffix of six characters. This one matches fully and
    // its process is gone, so it must be removed.
    const QString leftover = QStringLiteral("lumivane-magick-%1-AbC123").arg(deadPid);
    const QString ours = QStringLiteral("lumivane-magick-%1-AbC123").arg(ownPid);
    // Process 1 lives as long as the system or container does, so its folder must stay even though
    // the test usually does not own that process.
    const QString running = QStringLiteral("lumivane-magick-1-AbC123");
    // The process is gone, but the suffix has five characters instead of six, so the folder does
    // not count as one of ours.
    const QString otherName = QStringLiteral("lumivane-magick-%1-short").arg(deadPid);
    // This folder and the next show that the mark file has no say: one has none, the other names a
    // different process, and both must go because the number in the folder name belongs to a gone
    // process.
    const QString unmarked = QStringLiteral("lumivane-magick-%1-NoMark").arg(deadPid);
    const QString markOfAnother = QStringLiteral("lumivane-magick-%1-OtherP").arg(deadPid);
    const QString someoneElses = QStringLiteral("lumivane-magick-%1-XyZ789").arg(deadPid);
    const QString link = QStringLiteral("lumivane-magick-%1-LiNk00").arg(deadPid);
    QVERIFY(make(leftover, deadPid));
    QVERIFY(make(ours, ownPid));
    QVERIFY(make(running, QStringLiteral("1")));
    QVERIFY(make(otherName, deadPid));
    QVERIFY(make(unmarked, QString()));
    QVERIFY(make(markOfAnother, QString::number(deadPid.toLongLong() + 1000000)));
    QVERIFY(make(someoneElses, deadPid));
    QVERIFY(make(QStringLiteral("linked"), deadPid));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("linked")), folder.filePath(link)));
    // Only root can give a folder to another user. Otherwise someoneElses stays the test user's
    // own folder and is removed like any other leftover.
    const bool asRoot = geteuid() == 0;
    if (asRoot)
        QCOMPARE(::chown(QFile::encodeName(folder.filePath(someoneElses)).constData(), 65534, 65534), 0);

    MagickPolicy::removeLeftovers();
    // Put back before the comparisons, because a failing one returns from the function at once.
    qputenv("TMPDIR", savedTemporary);

    // Of the nine entries made, leftover, unmarked and markOfAnother must be gone. As root six
    // remain, otherwise five, since someoneElses then goes too.
    QStringList expected{QStringLiteral("linked"), link, ours, otherName, running};
    if (asRoot)
        expected << someoneElses;
    expected.sort();
    // Hidden and system entries are listed as well, so that a dangling link or a half-renamed
    // folder would show up instead of being overlooked.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             expected);
    // The names alone would not reveal a removal that followed the link and emptied its target, so
    // the file behind the link is checked too.
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("linked/policy.xml"))));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(MagickPolicyTest)
#include "tst_magickpolicy.moc"
