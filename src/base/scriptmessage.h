// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// One message of a root script, as the script sends it to the program on a tagged line of its own:
// "[tag:TOKEN] KIND CODE<TAB>ENGLISH<TAB>VALUE…" (boot-splash.sh describes the format in its header). The code says
// which message it is and the values fill its text, so the program words it in its user's language; the script's
// own English is there for a code the program does not know (an installed helper of another version).
struct ScriptMessage
{
    enum class Kind {
        Info,
        Warning,
        Error,
        // A step that could not be done, named at the end of a run.
        StillToDo,
    };

    Kind kind = Kind::Info;
    QString code;
    QString english;
    QStringList values;

    // The message of a line that starts with `prefix` ("[install:TOKEN] "), or nothing for any other line.
    static std::optional<ScriptMessage> parse(const QString &line, const QString &prefix);
    // The text with each "%1"… replaced by that value, in one pass: a value that holds "%2" stays as it is.
    static QString fill(const QString &text, const QStringList &values);
};

// The words of one root script's messages: for each code, a text with %1… for its values, marked with
// QT_TRANSLATE_NOOP in `context` and translated when a message is worded.
class ScriptWording
{
public:
    struct Entry
    {
        const char *code;
        const char *text;
    };

    ScriptWording(const char *context, std::initializer_list<Entry> entries);

    // The message in the user's language; in the script's own English when the code is unknown, or when its
    // values do not fit the text this program has for it. A value that is a reason (sent by the script's "reason":
    // a unit separator, 0x1f, before its code, its English and each of its values) is worded in its turn.
    QString word(const ScriptMessage &message) const;
    // The message as a line of the log, the way the script prints it without a token: its tag ("[install]"), the
    // prefix of its kind ("WARNING: ", "ERROR: ", "Still to do: "), its words.
    QString logLine(const QString &tag, const ScriptMessage &message) const;

    QStringList codes() const;
    // The untranslated text of a code, empty when it has none.
    QString sourceText(const QString &code) const;

private:
    const char *const context;
    QHash<QString, const char *> texts;
};
