#pragma once

#include "platform/UserNotices.h"

#include <functional>

// Desktop notifications through org.freedesktop.Notifications on the session bus. Where no
// notification service answers, the fallback tells the user instead.
class FreedesktopNotices : public UserNotices
{
public:
    using Fallback = std::function<void(const QString& summary, const QString& reason)>;
    explicit FreedesktopNotices(Fallback fallback);

    void tell(const QString& summary, const QString& reason) override;

private:
    Fallback m_fallback;
};
