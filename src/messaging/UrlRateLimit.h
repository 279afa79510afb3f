#pragma once

#include <QtGlobal>

// Admits at most a number of URLs per second from one sender (a sliding one-second window
// started by the first URL in it). Time comes in as milliseconds, so tests need no clock.
class UrlRateLimit
{
public:
    explicit UrlRateLimit(int perSecond);

    bool admit(qint64 nowMs);

private:
    int m_perSecond;
    qint64 m_windowStartMs = 0;
    int m_inWindow = 0;
};
