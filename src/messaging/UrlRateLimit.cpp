/*
 * Counts admitted URLs within a window: with a limit of 2, calls at 0, 300 and 900 ms admit two,
 * and 1000 opens a new window.
 */
#include "messaging/UrlRateLimit.h"

UrlRateLimit::UrlRateLimit(int perSecond)
    : m_perSecond(perSecond)
{ }

bool UrlRateLimit::admit(qint64 nowMs)
{
    if (m_inWindow == 0 || nowMs - m_windowStartMs >= 1000 || nowMs < m_windowStartMs) {
        m_windowStartMs = nowMs;
        m_inWindow = 0;
    }
    if (m_inWindow >= m_perSecond)
        return false;
    ++m_inWindow;
    return true;
}
