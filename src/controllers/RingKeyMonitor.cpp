#include "controllers/RingKeyMonitor.h"

#include "controllers/RingCore.h"
#include "ring/RingWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

RingKeyMonitor& RingKeyMonitor::instance()
{
    // Never deleted: rings come and go with the application object, the monitor outlives it.
    static auto* monitor = new RingKeyMonitor;
    return *monitor;
}

void RingKeyMonitor::add(RingCore& ring)
{
    remove(ring);
    m_rings.push_back(&ring);
    if (!m_installed) {
        QCoreApplication::instance()->installEventFilter(this);
        m_installed = true;
    }
}

void RingKeyMonitor::remove(RingCore& ring)
{
    std::erase(m_rings, &ring);
    if (m_rings.empty() && m_installed) {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
        m_installed = false;
    }
}

bool RingKeyMonitor::contains(const RingCore& ring) const
{
    return std::find(m_rings.cbegin(), m_rings.cend(), &ring) != m_rings.cend();
}

bool RingKeyMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_rings.empty())
        return false;
    // Qt hands a key press to the window first and then to its widgets; decide once, on the
    // first widget.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    const bool inRingWindow = std::any_of(m_rings.cbegin(), m_rings.cend(),
        [window](const RingCore* ring) { return ring->window() == window; });
    return m_rings.back()->handleKeyPress(*static_cast<QKeyEvent*>(event), inRingWindow);
}
