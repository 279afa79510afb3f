#include "messaging/CompanionHandOff.h"

#include "foundation/Log.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/InstanceDelivery.h"
#include "messaging/SingleInstance.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
constexpr int kStartPollMs = 50;
constexpr int kQuittingTimeoutMs = 1000;
constexpr std::chrono::milliseconds kDeliveryTimeout(5000);

QString notDelivered()
{
    return CompanionHandOff::tr("Orvex could not hand this to Orvex Toolkit, so nothing was done.");
}
} // namespace

CompanionHandOff::CompanionHandOff(const QString& scheme, const QString& toolkitKey,
    std::unique_ptr<UrlSchemes> system, Notice notice)
    : m_scheme(scheme)
    , m_toolkitKey(toolkitKey)
    , m_system(std::move(system))
    , m_notice(std::move(notice))
{
    // What orvex sends as it quits (that the toolkit may quit too) must be out before the
    // event loop is gone.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_quitting = true; });
    m_startWatch.setInterval(kStartPollMs);
    connect(&m_startWatch, &QTimer::timeout, this, [this] {
        m_startWaitedMs += kStartPollMs;
        if (SingleInstance::runningProcessId(m_toolkitKey) != 0) {
            m_startWatch.stop();
            deliverWaiting();
        } else if (m_startWaitedMs >= kStartTimeoutMs) {
            m_startWatch.stop();
            fail(QStringLiteral("Orvex Toolkit did not start: %1 messages to it are dropped")
                     .arg(m_waiting.size()),
                notDelivered());
            m_waiting.clear();
        }
    });
}

CompanionHandOff::~CompanionHandOff() = default;

bool CompanionHandOff::openUrl(const QString& url)
{
    const QString schemeAndColon = m_scheme + u':';
    if (!url.startsWith(schemeAndColon) || url.size() == schemeAndColon.size())
        return m_system->openUrl(url);
    if (url.size() > IncomingUrlPolicy::kMaxUrlLength) {
        fail(QStringLiteral("a message to Orvex Toolkit of %1 characters is over the limit of %2: "
                            "not sent")
                 .arg(url.size())
                 .arg(IncomingUrlPolicy::kMaxUrlLength),
            tr("This is too large to hand to Orvex Toolkit, so nothing was done."));
        return false;
    }
    if (m_quitting) {
        if (SingleInstance::runningProcessId(m_toolkitKey) == 0)
            return false;
        SingleInstance toolkit(m_toolkitKey, nullptr, QStringLiteral("orvex-toolkit"));
        return toolkit.sendToRunningInstance({ url }, kQuittingTimeoutMs);
    }
    m_waiting.append(url);
    if (SingleInstance::runningProcessId(m_toolkitKey) != 0) {
        deliverWaiting();
        return true;
    }
    if (m_startWatch.isActive())
        return true;
    ORVEX_LOG() << "starting Orvex Toolkit for a message to it";
    if (!m_system->openUrl(schemeAndColon)) {
        m_waiting.clear();
        fail(QStringLiteral("Orvex Toolkit cannot be started: a message to it is dropped"),
            notDelivered());
        return false;
    }
    m_startWaitedMs = 0;
    m_startWatch.start();
    return true;
}

void CompanionHandOff::deliverWaiting()
{
    const QString socket = SingleInstance::socketPathFor(m_toolkitKey);
    for (const QString& url : std::exchange(m_waiting, {})) {
        QPointer<CompanionHandOff> self(this);
        InstanceDelivery::deliver(socket, { url.toUtf8() }, kDeliveryTimeout,
            [self](bool confirmed, const QString& error) {
                if (!confirmed && self)
                    self->fail(QStringLiteral("Orvex Toolkit did not take a message: ") + error,
                        notDelivered());
            });
    }
}

void CompanionHandOff::fail(const QString& logText, const QString& noticeText)
{
    ORVEX_WARN() << logText;
    if (m_notice)
        m_notice(noticeText);
}

QString CompanionHandOff::applicationForUrl(const QString& url) const
{
    return m_system->applicationForUrl(url);
}
