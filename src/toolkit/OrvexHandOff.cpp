#include "toolkit/OrvexHandOff.h"

#include "foundation/Log.h"
#include "messaging/InstanceDelivery.h"
#include "messaging/SingleInstance.h"

const QString OrvexHandOff::kOrvexScheme = QStringLiteral("orvex-com");

namespace {
constexpr std::chrono::milliseconds kHandOffTimeout(3000);
}

OrvexHandOff::OrvexHandOff(const QString& orvexInstanceKey, UrlSchemes& system)
    : m_orvexInstanceKey(orvexInstanceKey)
    , m_system(system)
{ }

bool OrvexHandOff::isForOrvex(const QString& url) const
{
    // The colon is part of the test, so a longer scheme such as "orvex-com2:" goes to the system.
    return url.startsWith(kOrvexScheme + u':');
}

bool OrvexHandOff::openUrl(const QString& url)
{
    if (!isForOrvex(url))
        return m_system.openUrl(url);
    // The bare URL only starts orvex elsewhere; here orvex runs or nobody is told.
    if (url.size() == kOrvexScheme.size() + 1)
        return true;
    if (SingleInstance::runningProcessId(m_orvexInstanceKey) == 0) {
        ORVEX_WARN() << "orvex is not running: a message to it is dropped";
        return false;
    }
    // From the event loop: a busy orvex must not hold up what else the toolkit serves.
    InstanceDelivery::deliver(SingleInstance::socketPathFor(m_orvexInstanceKey), { url.toUtf8() },
        kHandOffTimeout, [](bool confirmed, const QString& error) {
            if (!confirmed)
                ORVEX_WARN() << "orvex did not take a message:" << error;
        });
    return true;
}

QString OrvexHandOff::applicationForUrl(const QString& url) const
{
    if (!isForOrvex(url))
        return m_system.applicationForUrl(url);
    // Process id 0 stands for no running orvex, and the empty name then reports no application.
    return SingleInstance::runningProcessId(m_orvexInstanceKey) != 0 ? QStringLiteral("orvex")
                                                                     : QString();
}
