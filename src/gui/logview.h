// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class SmoothScalingLabel;

// The window's log pane: time-stamped lines, appended from any thread, and the application icon while it is still
// empty. It lives as long as the text widget it is given.
class LogView : public QObject
{
    Q_OBJECT

public:
    explicit LogView(QPlainTextEdit *view);

    // Appends "HH:mm:ss  text". Callable from any thread; always posted, never blocks.
    void append(const QString &text);
    // A sink for worker code that appends while this log exists.
    LogSink sink();

private:
    void setupPlaceholder();
    void showPlaceholderWhileEmpty();

    // Guarded: a line may be posted after the widget is gone.
    const QPointer<QPlainTextEdit> view;
    SmoothScalingLabel *placeholder = nullptr;
};
