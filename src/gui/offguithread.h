// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

// Runs a question that starts programs or reads the disk (a tool's version, a plugin folder, the checks before an
// installation) on Qt's thread pool, so that the window keeps painting and answering meanwhile, and hands the answer
// to `answered` on the GUI thread. The answer is dropped when `context` is gone by then: the window that asked has
// closed. `query` must not touch a widget; it gets copies of what it needs.
template <typename Query, typename Answered> void askOffGuiThread(QObject *context, Query query, Answered answered)
{
    using Answer = std::invoke_result_t<Query>;
    auto *watcher = new QFutureWatcher<Answer>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, answered = std::move(answered)]() mutable {
                         watcher->deleteLater();
                         answered(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(std::move(query)));
}
