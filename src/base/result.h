// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <utility>

// How an operation ended. Cancelled is not a failure: the user stopped it (the Cancel button, a signal, a dismissed
// password dialog) and nothing went wrong.
enum class Outcome {
    Succeeded,
    Failed,
    Cancelled,
};

template <typename T = void> class Result;

// The one way every layer reports how something ended, from a written file up to the command line's exit code.
// A failure says why in the user's words. Whoever logs a failure logs it once, as an error line, where it happens
// (failure(log, …) does both); callers hand the result up and never log its error again.
// Only the factories make one, so a success never carries an error and a failure never carries steps still to do.
template <> class [[nodiscard]] Result<void>
{
public:
    // A failure without a reason: what a QVariant that holds no result gives back.
    Result() = default;

    Outcome outcome() const { return m_outcome; }
    // Why it failed, or what stopped it; empty when it succeeded.
    const QString &error() const & { return m_error; }
    QString error() && { return std::move(m_error); }
    // Done, but not all of it: each step left to the user, as "what is missing: what to do".
    const QStringList &stillToDo() const & { return m_stillToDo; }
    QStringList stillToDo() && { return std::move(m_stillToDo); }

    bool succeeded() const { return m_outcome == Outcome::Succeeded; }
    bool failed() const { return m_outcome == Outcome::Failed; }
    bool cancelled() const { return m_outcome == Outcome::Cancelled; }
    // Succeeded with nothing left to do.
    bool complete() const { return succeeded() && m_stillToDo.isEmpty(); }

    static Result success(QStringList stillToDo = QStringList())
    {
        return Result(Outcome::Succeeded, QString(), std::move(stillToDo));
    }
    static Result failure(QString error) { return Result(Outcome::Failed, std::move(error), QStringList()); }
    // Logs the reason as an error line, once, and returns it as the failure.
    static Result failure(const LogSink &log, const QString &error)
    {
        emitLog(log, LogLevel::Error, error);
        return failure(error);
    }
    // A step stopped halfway may say where, in the words it would have failed with.
    static Result cancellation(QString error = QString())
    {
        return Result(Outcome::Cancelled, std::move(error), QStringList());
    }

    // The same failure or cancellation told in other words (a caller that knows more about what was going on). A
    // success keeps having no error.
    Result withError(QString error) const
    {
        Result told = *this;
        if (!succeeded())
            told.m_error = std::move(error);
        return told;
    }
    // The same success with these steps left to the user after its own. A failure or a cancellation has none.
    Result withStillToDo(const QStringList &steps) const
    {
        Result more = *this;
        if (succeeded())
            more.m_stillToDo += steps;
        return more;
    }

private:
    Result(Outcome outcome, QString error, QStringList stillToDo)
        : m_outcome(outcome), m_error(std::move(error)), m_stillToDo(std::move(stillToDo))
    {
    }

    Outcome m_outcome = Outcome::Failed;
    QString m_error;
    QStringList m_stillToDo;
};

// A result with what the operation made (a path, a list of files). The value may be there after a failure too,
// where part of the work stands (the theme folder written before its installation failed).
template <typename T> class [[nodiscard]] Result : public Result<void>
{
public:
    Result() = default;
    // Explicit: a plain Result<> that became a Result<T> unseen would drop whatever value the caller meant to keep,
    // and a success would come back with an empty value.
    explicit Result(Result<void> status, T value = T()) : Result<void>(std::move(status)), m_value(std::move(value)) {}

    // A temporary hands its value over rather than a reference that would outlive it.
    const T &value() const & { return m_value; }
    T value() && { return std::move(m_value); }

    static Result success(T value) { return Result(Result<void>::success(), std::move(value)); }
    // The failures and cancellations of Result<void>, as a Result<T> without a value.
    static Result failure(QString error) { return Result(Result<void>::failure(std::move(error))); }
    static Result failure(const LogSink &log, const QString &error)
    {
        return Result(Result<void>::failure(log, error));
    }
    static Result cancellation(QString error = QString())
    {
        return Result(Result<void>::cancellation(std::move(error)));
    }
    const Result<void> &status() const { return *this; }

    Result withError(QString error) const { return Result(status().withError(std::move(error)), m_value); }
    Result withStillToDo(const QStringList &steps) const { return Result(status().withStillToDo(steps), m_value); }

private:
    T m_value{};
};

Q_DECLARE_METATYPE(Result<void>)
Q_DECLARE_METATYPE(Result<QString>)
