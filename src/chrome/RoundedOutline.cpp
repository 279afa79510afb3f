/*
 * Chooses between clearing a window's mask and setting one, and makes that choice again whenever
 * the compositor changes or the event filter sees a resize. The constructor reads the compositor's
 * state before its first update, which depends on it.
 */
#include "chrome/RoundedOutline.h"

#include "platform/CompositorWatch.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

RoundedOutline::RoundedOutline(QWidget* window, Outline outline)
    : QObject(window)
    , m_window(window)
    , m_outline(std::move(outline))
{
    // Must be set before the native window exists to get a visual with alpha.
    m_window->setAttribute(Qt::WA_TranslucentBackground);
    m_window->installEventFilter(this);
    CompositorWatch* watch = CompositorWatch::instance();
    m_compositingActive = watch->isCompositing();
    connect(watch, &CompositorWatch::compositingChanged, this, [this](bool active) {
        // The flag changes before the signal goes out, so a listener that calls
        // compositingActive() gets the new state.
        m_compositingActive = active;
        update();
        Q_EMIT compositingChanged(active);
    });
    update();
}

void RoundedOutline::update()
{
    if (m_compositingActive)
        m_window->clearMask();
    else
        m_window->setMask(QRegion(m_outline(m_window->size()).toFillPolygon().toPolygon()));
    m_window->update();
}

bool RoundedOutline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        update();
    return QObject::eventFilter(watched, event);
}
