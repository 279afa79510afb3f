#include "foundation/LogFlood.h"

#include "foundation/Log.h"

#include <QCoreApplication>
#include <QTimer>

LogFlood::LogFlood(const QString& what, std::function<qint64()> nowMs)
    : m_what(what)
    , m_nowMs(std::move(nowMs))
    , m_alive(std::make_shared<bool>(true))
{
    m_clock.start();
}

LogFlood::~LogFlood()
{
    *m_alive = false;
}

qint64 LogFlood::now() const
{
    return m_nowMs ? m_nowMs() : m_clock.elapsed();
}

bool LogFlood::admit()
{
    const qint64 nowMs = now();
    if (m_windowStartMs < 0 || nowMs - m_windowStartMs >= kWindowMs || nowMs < m_windowStartMs) {
        summarise();
        m_windowStartMs = nowMs;
        m_inWindow = 0;
    }
    if (m_inWindow < kLinesPerWindow) {
        ++m_inWindow;
        return true;
    }
    ++m_heldBack;
    if (!m_summaryPending && QCoreApplication::instance()) {
        m_summaryPending = true;
        const qint64 left = kWindowMs - (nowMs - m_windowStartMs);
        QTimer::singleShot(left, QCoreApplication::instance(), [this, alive = m_alive] {
            if (*alive && m_summaryPending)
                summarise();
        });
    }
    return false;
}

void LogFlood::summarise()
{
    m_summaryPending = false;
    if (m_heldBack == 0)
        return;
    ORVEX_WARN() << m_what + u':' << m_heldBack << "more in the last" << kWindowMs / 1000
                 << "s, left out of the log";
    m_heldBack = 0;
}
