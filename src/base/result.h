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

template <typename T = void> struct Result;

// The one way every layer reports how something ended, from a written file up to the command line's exit code.
// A failure says why in the user's words. Whoever logs a failure logs it once, as an error line, where it happens
// (failure(log, …) does both); callers hand the result up and never log its error again.
template <> struct [[nodiscard]] Result<void>
{
    Outcome outcome = Outcome::Failed;
    // Why it failed, or what stopped it; empty when it succeeded.
    QString error;
    // Done, but not all of it: each step left to the user, as "what is missing: what to do".
    QStringList stillToDo;

    bool succeeded() const { return outcome == Outcome::Succeeded; }
    bool failed() const { return outcome == Outcome::Failed; }
    bool cancelled() const { return outcome == Outcome::Cancelled; }
    // Succeeded with nothing left to do.
    bool complete() const { return succeeded() && stillToDo.isEmpty(); }

    static Result success(QStringList stillToDo = QStringList())
    {
        return Result{Outcome::Succeeded, QString(), std::move(stillToDo)};
    }
    static Result failure(QString error) { return Result{Outcome::Failed, std::move(error), QStringList()}; }
    // Logs the reason as an error line, once, and returns it as the failure.
    static Result failure(const LogSink &log, const QString &error)
    {
        emitLog(log, LogLevel::Error, error);
        return failure(error);
    }
    // A step stopped halfway may say where, in the words it would have failed with.
    static Result cancellation(QString error = QString())
    {
        return Result{Outcome::Cancelled, std::move(error), QStringList()};
    }
};

// A result with what the operation made (a path, a list of files). The value may be there after a failure too,
// where part of the work stands (the theme folder written before its installation failed).
template <typename T> struct [[nodiscard]] Result : Result<void>
{
    T value{};

    Result() = default;
    // Explicit: a plain Result<> that became a Result<T> unseen would drop whatever value the caller meant to keep,
    // and a success would come back with an empty value.
    explicit Result(Result<void> status, T value = T()) : Result<void>(std::move(status)), value(std::move(value)) {}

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
};

Q_DECLARE_METATYPE(Result<void>)
Q_DECLARE_METATYPE(Result<QString>)
