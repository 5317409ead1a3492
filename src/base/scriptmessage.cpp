// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/scriptmessage.h"

#include "base/logsink.h"

#include <QCoreApplication>

namespace {

// Starts a value that is a reason, and parts its code, its English and its values.
constexpr QChar reasonSeparator(0x1f);

// How many values a text takes: its highest "%N".
int placeholderCount(const QString &text)
{
    // The highest number counts, not how many placeholders there are: "%1 of %1" takes one value,
    // "%2" alone takes two. Up to two digits are read, as in fill(), so both agree on what "%12"
    // means.
    int highest = 0;
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) != QLatin1Char('%') || !text.at(at + 1).isDigit())
            continue;
        int number = text.at(at + 1).digitValue();
        if (at + 2 < text.size() && text.at(at + 2).isDigit())
            number = number * 10 + text.at(at + 2).digitValue();
        highest = qMax(highest, number);
    }
    return highest;
}

// Names match exactly, case included; an unknown one gives nothing and leaves the choice of a
// fallback to parse().
std::optional<ScriptMessage::Kind> kindNamed(const QString &name)
{
    if (name == QLatin1String("info"))
        return ScriptMessage::Kind::Info;
    if (name == QLatin1String("warning"))
        return ScriptMessage::Kind::Warning;
    if (name == QLatin1String("error"))
        return ScriptMessage::Kind::Error;
    if (name == QLatin1String("still-to-do"))
        return ScriptMessage::Kind::StillToDo;
    return std::nullopt;
}

} // namespace

std::optional<ScriptMessage> ScriptMessage::parse(const QString &line, const QString &prefix)
{
    if (!line.startsWith(prefix))
        return std::nullopt;
    // Splitting keeps empty fields, so a value sent empty still holds its place and counts in
    // word(). After the prefix, "warning no-space<TAB>Disk full<TAB>/boot" gives the code
    // "no-space", the English "Disk full" and the single value "/boot".
    const QStringList fields = line.mid(prefix.size()).split(QLatin1Char('\t'));
    const QStringList head = fields.first().split(QLatin1Char(' '));
    // The English field is required even when it is empty; values are optional.
    if (fields.size() < 2 || head.size() != 2 || head.at(1).isEmpty())
        return std::nullopt;
    ScriptMessage message;
    // A kind of a later version is at least a message to show.
    message.kind = kindNamed(head.at(0)).value_or(Kind::Info);
    message.code = head.at(1);
    message.english = fields.at(1);
    message.values = fields.mid(2);
    return message;
}

QString ScriptMessage::fill(const QString &text, const QStringList &values)
{
    QString filled;
    filled.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('%') && at + 1 < text.size() && text.at(at + 1).isDigit()) {
            int number = text.at(at + 1).digitValue();
            qsizetype length = 2;
            if (at + 2 < text.size() && text.at(at + 2).isDigit()) {
                number = number * 10 + text.at(at + 2).digitValue();
                length = 3;
            }
            // A number without a value stays in the text as written: with three values, "%10" is
            // left alone rather than read as "%1" followed by a 0, and "%0" is never replaced.
            if (number >= 1 && number <= values.size()) {
                filled += values.at(number - 1);
                // The loop adds the last step itself, so this skips one less than the
                // placeholder's length.
                at += length - 1;
                continue;
            }
        }
        filled += text.at(at);
    }
    return filled;
}

// Only the pointers to the context and the texts are kept, so those strings must outlive this
// object; literals do. When a code is listed twice, the later text wins.
ScriptWording::ScriptWording(const char *context, std::initializer_list<Entry> entries) : context(context)
{
    for (const Entry &entry : entries)
        texts.insert(QString::fromLatin1(entry.code), entry.text);
}

QString ScriptWording::word(const ScriptMessage &message) const
{
    // An unknown code gives a null pointer, the default value of the hash's pointer type.
    const char *text = texts.value(message.code);
    if (!text)
        return message.english;
    // The values must be the ones this program's text takes; a script of another version may send others.
    if (placeholderCount(QString::fromUtf8(text)) != message.values.size())
        return message.english;
    QStringList values = message.values;
    for (QString &value : values) {
        if (!value.startsWith(reasonSeparator))
            continue;
        // The split takes every separator, so the reason's own values hold none and the recursion
        // ends one level down. A reason with an unknown code, or with values that do not fit,
        // falls back to its own English, while the message around it is still translated.
        const QStringList parts = value.mid(1).split(reasonSeparator);
        ScriptMessage reason;
        reason.code = parts.value(0);
        reason.english = parts.value(1);
        reason.values = parts.mid(2);
        value = word(reason);
    }
    // The translation is looked up on each call, so it follows the translators installed at that
    // moment. Values go in afterwards and are not translated as part of the text.
    return ScriptMessage::fill(QCoreApplication::translate(context, text), values);
}

QString ScriptWording::logLine(const QString &tag, const ScriptMessage &message) const
{
    const QString text = word(message);
    switch (message.kind) {
    case ScriptMessage::Kind::Info:
        // Info has no prefix and takes the plain form at the end.
        break;
    case ScriptMessage::Kind::Warning:
        return tag + QLatin1Char(' ') + LogLine::prefix(LogLevel::Warning) + text;
    case ScriptMessage::Kind::Error:
        return tag + QLatin1Char(' ') + LogLine::prefix(LogLevel::Error) + text;
    case ScriptMessage::Kind::StillToDo:
        return tag + QLatin1Char(' ') + QCoreApplication::translate("ScriptWording", "Still to do: %1").arg(text);
    }
    return tag + QLatin1Char(' ') + text;
}

QStringList ScriptWording::codes() const
{
    // The codes come in the hash's order, which is arbitrary; sort them where the order matters.
    return texts.keys();
}

QString ScriptWording::sourceText(const QString &code) const
{
    const char *text = texts.value(code);
    return text ? QString::fromUtf8(text) : QString();
}
