// SPDX-License-Identifier: GPL-3.0-or-later
// Static checks of the scripts that the prompts and the progress bar add, for the faults Plymouth never reports: a
// call to a function its script language lacks yields NULL without a word, a sprite held only by a function's local
// is dropped, and a name first assigned inside a function is a new local rather than the global it was meant to be.
#include "theme/bootuiscript.h"
#include "theme/themescript.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Checks composed boot scripts purely as text; nothing here runs a script. Each check passes its
// script through codeOnly and then splitFunctions, in that order because braces are counted and a
// string could hold one. The regular expression helpers then look for names, reads and assignments
// in the function bodies and at the top level. The table-driven checks share the rows of
// addScripts, and the two remaining tests try the helpers on known faults and look for the
// registered callbacks.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// What Plymouth 22.02's script module provides, as its src/plugins/splash/script/ defines it.
const QSet<QString> builtInCalls{
    QStringLiteral("Image"),
    QStringLiteral("Sprite"),
    QStringLiteral("Image.Text"),
    QStringLiteral("Window.GetWidth"),
    QStringLiteral("Window.GetHeight"),
    QStringLiteral("Window.GetX"),
    QStringLiteral("Window.GetY"),
    QStringLiteral("Window.SetX"),
    QStringLiteral("Window.SetY"),
    QStringLiteral("Window.SetBackgroundTopColor"),
    QStringLiteral("Window.SetBackgroundBottomColor"),
    QStringLiteral("Math.Cos"),
    QStringLiteral("Math.Sin"),
    QStringLiteral("Math.Tan"),
    QStringLiteral("Math.ATan2"),
    QStringLiteral("Math.Sqrt"),
    QStringLiteral("Math.Int"),
    QStringLiteral("Math.Random"),
    QStringLiteral("Math.Abs"),
    QStringLiteral("Math.Min"),
    QStringLiteral("Math.Max"),
    QStringLiteral("Math.Clamp"),
    QStringLiteral("Plymouth.SetRefreshFunction"),
    QStringLiteral("Plymouth.SetBootProgressFunction"),
    QStringLiteral("Plymouth.SetRootMountedFunction"),
    QStringLiteral("Plymouth.SetKeyboardInputFunction"),
    QStringLiteral("Plymouth.SetUpdateStatusFunction"),
    QStringLiteral("Plymouth.SetDisplayNormalFunction"),
    QStringLiteral("Plymouth.SetDisplayPasswordFunction"),
    QStringLiteral("Plymouth.SetDisplayQuestionFunction"),
    QStringLiteral("Plymouth.SetDisplayMessageFunction"),
    QStringLiteral("Plymouth.SetHideMessageFunction"),
    QStringLiteral("Plymouth.SetSystemUpdateFunction"),
    QStringLiteral("Plymouth.SetQuitFunction"),
    QStringLiteral("Plymouth.GetMode"),
};
// Methods of images, sprites and strings.
const QSet<QString> builtInMethods{
    QStringLiteral("GetWidth"),  QStringLiteral("GetHeight"),   QStringLiteral("Scale"),
    QStringLiteral("Rotate"),    QStringLiteral("Crop"),        QStringLiteral("Tile"),
    QStringLiteral("SetImage"),  QStringLiteral("SetX"),        QStringLiteral("SetY"),
    QStringLiteral("SetZ"),      QStringLiteral("SetPosition"), QStringLiteral("SetOpacity"),
    QStringLiteral("GetImage"),  QStringLiteral("GetX"),        QStringLiteral("GetY"),
    QStringLiteral("GetZ"),      QStringLiteral("GetOpacity"),  QStringLiteral("CharAt"),
    QStringLiteral("SubString"),
};
// Words that may stand before a parenthesis without being a call. The passes in
// callsOnlyWhatPlymouthHas turn "return Math.Int(x)" into "return (x)", so return is needed here
// too.
const QSet<QString> keywords{QStringLiteral("if"), QStringLiteral("while"), QStringLiteral("for"),
                             QStringLiteral("fun"), QStringLiteral("return")};

// One function of a script, cut out by splitFunctions.
struct ScriptFunction
{
    QString name;
    QStringList parameters;
    // The text between the outer braces, without them; a nested function stays part of it.
    QString body;
};

// The script without comments and with every string literal emptied, so that neither holds a name.
QString codeOnly(const QString &script)
{
    QString code = script;
    // Comments go first: a lone double quote in one would otherwise pair with the opening quote of
    // a later string and swallow the code between them.
    code.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    // The quotes stay, so Image("a{b.png") becomes Image("") and still reads as a call, while its
    // brace can no longer upset the depth count in splitFunctions.
    code.replace(QRegularExpression(QStringLiteral("\"[^\"]*\"")), QStringLiteral("\"\""));
    return code;
}

// Splits code into its functions and what runs at the top level.
QList<ScriptFunction> splitFunctions(const QString &code, QString *topLevel)
{
    // The match ends just past the opening brace, which is why the depth count below starts at 1.
    static const QRegularExpression header(QStringLiteral("\\bfun\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*\\{"));
    QList<ScriptFunction> functions;
    QString rest;
    qsizetype position = 0;
    for (QRegularExpressionMatchIterator it = header.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The iterator covers the whole code, so it also finds headers inside a body that is
        // already taken; position is the end of that body.
        if (match.capturedStart() < position)
            continue;
        rest += code.mid(position, match.capturedStart() - position);
        qsizetype end = match.capturedEnd();
        // For "{ if (x) { y=1; } }" the depth goes 1, 2, 1, 0, and end stops one past the last
        // brace. That is why the body below is one character shorter than the distance to end.
        for (int depth = 1; end < code.size() && depth > 0; ++end) {
            if (code.at(end) == QLatin1Char('{'))
                ++depth;
            else if (code.at(end) == QLatin1Char('}'))
                --depth;
        }
        ScriptFunction function{match.captured(1), {}, code.mid(match.capturedEnd(), end - match.capturedEnd() - 1)};
        for (const QString &parameter : match.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            function.parameters << parameter.trimmed();
        functions << function;
        position = end;
    }
    // Code after the last function belongs to the top level too; with no function at all, this is
    // the whole script. The caller must pass a valid topLevel pointer.
    rest += code.mid(position);
    *topLevel = rest;
    return functions;
}

// Collects the names directly before a single equals sign, with or without an index between them:
// "a[0]=1" gives a, while "a.b=1" and "x == 1" give nothing.
QSet<QString> assignedNames(const QString &code)
{
    static const QRegularExpression assignment(
        QStringLiteral("(?<![.\\w])([A-Za-z_]\\w*)\\s*(?:\\[[^\\]]*\\])?\\s*=(?!=)"));
    QSet<QString> names;
    for (QRegularExpressionMatchIterator it = assignment.globalMatch(code); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// True when a function's body reads a name before its first assignment has finished, the right-hand side of that
// assignment included (as in "n=n+1").
bool readBeforeAssigned(const QString &body, const QString &name)
{
    const QString escaped = QRegularExpression::escape(name);
    const QRegularExpressionMatch assignment =
        QRegularExpression(QStringLiteral("(?<![.\\w])%1\\s*(?:\\[[^\\]]*\\])?\\s*=(?!=)").arg(escaped)).match(body);
    // The first occurrence that is not itself the target of an assignment: in "n=n+1" this is the
    // second n.
    const QRegularExpressionMatch read =
        QRegularExpression(QStringLiteral("(?<![.\\w])%1(?!\\w)(?!\\s*(?:\\[[^\\]]*\\])?\\s*=(?!=))").arg(escaped))
            .match(body);
    if (!read.hasMatch())
        return false;
    if (!assignment.hasMatch())
        return true;
    // The name counts as assigned only from the semicolon on. In "n=n+1;" the read at 2 comes
    // before the semicolon at 5, so the result is true; in "i=0; while (i < 3)" the read at 12
    // comes after the one at 3, so it is false. Without a semicolon the statement runs to the end
    // of the body. Text order decides, not the path taken at run time.
    const qsizetype statementEnd = body.indexOf(QLatin1Char(';'), assignment.capturedEnd());
    return read.capturedStart() < (statementEnd < 0 ? body.size() : statementEnd);
}

// Looks for a whole word with no dot before it: Sprite is found in "s=Sprite();" but not in
// "mySprite" or "x.Sprite".
bool mentions(const QString &code, const QString &name)
{
    return QRegularExpression(QStringLiteral("(?<![.\\w])%1(?!\\w)").arg(QRegularExpression::escape(name)))
        .match(code)
        .hasMatch();
}

ThemeOptions bootUi(bool prompts, bool progressBar)
{
    ThemeOptions options = ThemeOptions::formDefaults();
    options.showPrompts = prompts;
    options.showProgressBar = progressBar;
    return options;
}

const QStringList threeFrames{QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
                              QStringLiteral("frames/frame_0002.png")};

} // namespace

// Qt Test runs a slot once for each row that its _data slot adds. addScripts is kept out of the
// slots so that it is not run as a test itself.
class BootUiScriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callsOnlyWhatPlymouthHas_data();
    void callsOnlyWhatPlymouthHas();
    void spritesAreMadeAtTopLevel_data();
    void spritesAreMadeAtTopLevel();
    void functionsKeepTheirLocalsToThemselves_data();
    void functionsKeepTheirLocalsToThemselves();
    void checksCatchTheFaultsTheyAreFor();
    void everyPromptCallbackIsSet();

private:
    void addScripts();
};

// Call this from a _data slot, since QTest adds to the table of the test being prepared. The bar
// is on in every row: checksCatchTheFaultsTheyAreFor shows that a script without it can hold
// ProgressBar(), which is not a built-in call.
void BootUiScriptTest::addScripts()
{
    QTest::addColumn<QString>("script");
    // The whole script, so that a clash with a name of the background and animation lines shows too.
    QTest::addRow("prompts and bar, background and animation") << composeScript(true, threeFrames, bootUi(true, true));
    QTest::addRow("prompts and bar, nothing else") << composeScript(false, {}, bootUi(true, true));
    QTest::addRow("progress bar only") << composeScript(true, threeFrames, bootUi(false, true));
    QTest::addRow("the animation's own timing")
        << composeScript(true, threeFrames, bootUi(true, true), {20, 100, 2000});
}

void BootUiScriptTest::callsOnlyWhatPlymouthHas_data()
{
    addScripts();
}

// With the bar on, the dead ProgressBar() lines are gone, so every call in the script must be one Plymouth has.
void BootUiScriptTest::callsOnlyWhatPlymouthHas()
{
    QFETCH(QString, script);
    QString code = codeOnly(script);
    QString topLevel;
    QSet<QString> defined;
    // Gathered before the passes, so a call above the function's definition counts as known too.
    for (const ScriptFunction &function : splitFunctions(code, &topLevel))
        defined.insert(function.name);

    QStringList unknown;
    static const QRegularExpression qualified(
        QStringLiteral("\\b(Window|Plymouth|Image|Sprite|Math|String)\\.(\\w+)\\s*\\("));
    for (QRegularExpressionMatchIterator it = qualified.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString call = match.captured(1) + QLatin1Char('.') + match.captured(2);
        if (!builtInCalls.contains(call))
            unknown << call;
    }
    // If these stayed, "Plymouth.SetQuitFunction(f)" would match the method pass and be reported,
    // as builtInMethods has no such name.
    code.replace(qualified, QStringLiteral("("));
    static const QRegularExpression method(QStringLiteral("\\.\\s*(\\w+)\\s*\\("));
    for (QRegularExpressionMatchIterator it = method.globalMatch(code); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!builtInMethods.contains(name))
            unknown << QLatin1Char('.') + name;
    }
    // The dot has to stay: "s.SetX(1)" becomes "s.(1)", whereas "s(1)" would look like a call to s
    // in the next pass.
    code.replace(method, QStringLiteral(".("));
    // The header "fun f(a)" matches here as well and passes because f is in defined.
    static const QRegularExpression bare(QStringLiteral("(?<![.\\w])([A-Za-z_]\\w*)\\s*\\("));
    for (QRegularExpressionMatchIterator it = bare.globalMatch(code); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!builtInCalls.contains(name) && !keywords.contains(name) && !defined.contains(name))
            unknown << name;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(", "))));
}

void BootUiScriptTest::spritesAreMadeAtTopLevel_data()
{
    addScripts();
}

// Rejects the bare word Sprite anywhere in a function body, so even a sprite that a function
// stores in a global fails.
void BootUiScriptTest::spritesAreMadeAtTopLevel()
{
    QFETCH(QString, script);
    QString topLevel;
    const QList<ScriptFunction> functions = splitFunctions(codeOnly(script), &topLevel);
    // With no functions found, the loop would pass without checking anything.
    QVERIFY(!functions.isEmpty());
    for (const ScriptFunction &function : functions)
        QVERIFY2(!mentions(function.body, QStringLiteral("Sprite")), qPrintable(function.name));
    QVERIFY(mentions(topLevel, QStringLiteral("Sprite")));
}

void BootUiScriptTest::functionsKeepTheirLocalsToThemselves_data()
{
    addScripts();
}

// A name that a function assigns is either a global that the top level made first (then the function changes it)
// or a local of its own: assigned before it is read, and no global of that name anywhere, or the function would
// change that global instead.
void BootUiScriptTest::functionsKeepTheirLocalsToThemselves()
{
    QFETCH(QString, script);
    QString topLevel;
    const QList<ScriptFunction> functions = splitFunctions(codeOnly(script), &topLevel);
    const QSet<QString> globals = assignedNames(topLevel);
    QStringList faults;
    for (const ScriptFunction &function : functions) {
        for (const QString &name : assignedNames(function.body)) {
            // A parameter has its value when the call starts, so reading it before assigning it is
            // no fault.
            if (globals.contains(name) || function.parameters.contains(name))
                continue;
            // The top level uses a name that only the function sets: with "fun f() { a=1; } b=a;"
            // the a in f is a local, and b never gets the 1.
            if (mentions(topLevel, name))
                faults << QStringLiteral("%1: %2 is read at the top level but only assigned in the function")
                              .arg(function.name, name);
            if (readBeforeAssigned(function.body, name))
                faults << QStringLiteral("%1: %2 is read before it is assigned, so it starts as NULL on every call")
                              .arg(function.name, name);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The checks above would pass on anything if they could not see the faults; each is shown one.
void BootUiScriptTest::checksCatchTheFaultsTheyAreFor()
{
    QString topLevel;
    // With prompts and bar both off, ProgressBar() is still there after codeOnly, so it is code
    // and not a comment.
    const QString deadBar = codeOnly(composeScript(false, {}, bootUi(false, false)));
    QVERIFY(deadBar.contains(QStringLiteral("ProgressBar()")));
    QVERIFY(!builtInCalls.contains(QStringLiteral("ProgressBar")));

    // One sample for all the helpers: s takes a sprite, n is read in its own first assignment,
    // shown changes a global, t is assigned in both places, x is only compared and a is only a
    // parameter.
    const QList<ScriptFunction> functions = splitFunctions(
        codeOnly(QStringLiteral("shown=0;\nfun f(a) { s=Sprite(); n=n+1; shown=a; if (x == 1) t=2; }\nt=1;\n")),
        &topLevel);
    QCOMPARE(functions.size(), 1);
    QCOMPARE(functions.first().parameters, QStringList{QStringLiteral("a")});
    QVERIFY(mentions(functions.first().body, QStringLiteral("Sprite")));
    QCOMPARE(assignedNames(functions.first().body),
             QSet<QString>({QStringLiteral("s"), QStringLiteral("n"), QStringLiteral("shown"), QStringLiteral("t")}));
    QCOMPARE(assignedNames(topLevel), QSet<QString>({QStringLiteral("shown"), QStringLiteral("t")}));
    const QString body = functions.first().body;
    QVERIFY(readBeforeAssigned(body, QStringLiteral("n")));
    QVERIFY(!readBeforeAssigned(body, QStringLiteral("s")));
    QVERIFY(!readBeforeAssigned(QStringLiteral("i=0; while (i < 3) i=i+1;"), QStringLiteral("i")));
}

// Takes the prompt lines alone, so each callback must be both registered and defined by them.
void BootUiScriptTest::everyPromptCallbackIsSet()
{
    // The line feed is needed because codeOnly removes a comment up to the end of its line; joined
    // without it, the code after a comment would go too.
    const QString code = codeOnly(promptScriptLines(true, true).join(QLatin1Char('\n')));
    QString topLevel;
    QSet<QString> defined;
    for (const ScriptFunction &function : splitFunctions(code, &topLevel))
        defined.insert(function.name);
    for (const char *setter : {"SetDisplayPasswordFunction", "SetDisplayQuestionFunction", "SetDisplayNormalFunction",
                               "SetDisplayMessageFunction", "SetHideMessageFunction"}) {
        // Only the top level is searched, so a setter called inside a function does not count. The
        // pattern allows one plain name and no spaces between the parentheses.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Plymouth\\.%1\\((\\w+)\\);").arg(QLatin1String(setter))).match(topLevel);
        QVERIFY2(match.hasMatch(), setter);
        QVERIFY2(defined.contains(match.captured(1)), qPrintable(match.captured(1)));
    }
    const QString bar = codeOnly(progressBarScriptLines().join(QLatin1Char('\n')));
    QVERIFY(bar.contains(QStringLiteral("Plymouth.SetBootProgressFunction(_progress_);")));
}

QTEST_GUILESS_MAIN(BootUiScriptTest)
#include "tst_bootuiscript.moc"
