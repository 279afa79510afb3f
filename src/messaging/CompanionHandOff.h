#pragma once

#include "platform/UrlSchemes.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// How orvex hands its messages to the toolkit: never as a command-line argument, which every
// user of the machine can read in /proc, but over the toolkit's own socket (0600, this user
// only). When the toolkit does not run yet, the system starts it with the bare scheme URL and
// the messages wait until it listens. A message too long for the channel, or one the toolkit
// does not take, is reported through the notice. Once the application quits, messages go out
// at once, waiting a moment for the answer. Other URLs go to the system.
class CompanionHandOff : public QObject, public UrlSchemes
{
    Q_OBJECT
public:
    using Notice = std::function<void(const QString& text)>;

    static constexpr int kStartTimeoutMs = 10000;

    // toolkitKey: the toolkit's single-instance key; notice shows the user a failure.
    CompanionHandOff(const QString& scheme, const QString& toolkitKey,
        std::unique_ptr<UrlSchemes> system, Notice notice);
    ~CompanionHandOff() override;

    bool openUrl(const QString& url) override;
    QString applicationForUrl(const QString& url) const override;

private:
    void deliverWaiting();
    void fail(const QString& logText, const QString& noticeText);

    QString m_scheme;
    QString m_toolkitKey;
    std::unique_ptr<UrlSchemes> m_system;
    Notice m_notice;
    QStringList m_waiting;
    QTimer m_startWatch;
    int m_startWaitedMs = 0;
    bool m_quitting = false;
};
