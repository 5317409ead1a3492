// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/logview.h"

#include "gui/appicon.h"
#include "gui/resizeupdatefilter.h"
#include "gui/smoothscalinglabel.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTime>

LogView::LogView(QPlainTextEdit *view) : QObject(view), view(view)
{
    setupPlaceholder();
}

void LogView::append(const QString &text)
{
    // Stamped now, on the caller's thread, so the time says when it happened rather than when it was shown.
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + text;
    // Always posted, even from the GUI thread: a worker thread must never touch a widget or wait for the GUI.
    QMetaObject::invokeMethod(
        this,
        [log = view, line] {
            if (!log)
                return;
            log->appendPlainText(line);
            QScrollBar *bar = log->verticalScrollBar();
            if (bar->value() != bar->maximum())
                bar->setValue(bar->maximum());
        },
        Qt::QueuedConnection);
}

LogSink LogView::sink()
{
    QPointer<LogView> log(this);
    return [log](const LogLine &line) {
        if (log)
            log->append(line.toString());
    };
}

void LogView::setupPlaceholder()
{
    QWidget *viewport = view->viewport();
    placeholder = new SmoothScalingLabel(viewport);
    placeholder->setObjectName(QStringLiteral("logPlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    // Clicks and wheel events belong to the log underneath.
    placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeholder->setStyleSheet(QStringLiteral("QLabel { color: #888; font-size: 13px; }"));
    // The label scales once per resize from the full-size source; scaling on every paint would blur and cost.
    placeholder->setScaledContents(false);
    placeholder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const QPixmap icon = appIconPixmap();
    if (icon.isNull())
        placeholder->setText(tr("Log output will appear here"));
    else
        placeholder->setSourcePixmap(icon);
    placeholder->setGeometry(viewport->rect());

    // The viewport is not in a layout the label could join, so the label follows it by hand.
    auto *follower = new ResizeUpdateFilter(viewport, [viewport, label = QPointer<SmoothScalingLabel>(placeholder)] {
        if (label)
            label->setGeometry(viewport->rect());
    });
    viewport->installEventFilter(follower);

    connect(view->document(), &QTextDocument::contentsChanged, this, &LogView::showPlaceholderWhileEmpty);
    showPlaceholderWhileEmpty();
}

void LogView::showPlaceholderWhileEmpty()
{
    // The first line hides the icon for good.
    const QTextDocument *document = view ? view->document() : nullptr;
    placeholder->setVisible(!document || document->isEmpty());
}
