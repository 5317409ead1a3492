// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/deferrediconengine.h"

#include <QPainter>

// Stands in for an icon by keeping the function that makes it. Drawing, measuring and naming go
// through icon(), which calls that function on first use and keeps the result; isNull() alone
// answers without it.
DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

const QIcon &DeferredIconEngine::icon()
{
    // A flag rather than a null check, so that a maker returning a null icon is not called again.
    if (!m_made) {
        m_icon = m_make ? m_make() : QIcon();
        m_made = true;
    }
    return m_icon;
}

void DeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // QIcon::pixmap() takes the scale second, before mode and state.
    return icon().pixmap(size, scale, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return icon().name();
}

QIconEngine *DeferredIconEngine::clone() const
{
    // A copy taken before first use makes its own icon later; one taken afterwards shares the
    // finished icon.
    auto *copy = new DeferredIconEngine(m_make);
    copy->m_icon = m_icon;
    copy->m_made = m_made;
    return copy;
}
