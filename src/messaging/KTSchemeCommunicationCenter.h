#pragma once

#include "messaging/KTActionObserverEntry.h"
#include "messaging/KTRemoteAction.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>

// The process-wide endpoint of the URL-scheme channel to the companion: sends actions,
// matches replies to their requests and hands incoming actions to observers by name.
class KTSchemeCommunicationCenter : public QObject
{
    Q_OBJECT
public:
    // Called once with the reply, or with nullptr when none came in time.
    using ResponseHandler = std::function<void(const KTRemoteAction* reply)>;
    // Answers the reply to send back, or nothing.
    using ActionHandler = KTActionObserverEntry::ActionHandler;

    static constexpr std::chrono::milliseconds kDefaultResponseTimeout { 10000 };

    // Tests make their own; the program uses defaultCenter().
    explicit KTSchemeCommunicationCenter(QObject* parent = nullptr);

    static KTSchemeCommunicationCenter& defaultCenter();

    QString urlSchemeForReceiving() const { return m_urlSchemeForReceiving; }
    void setUrlSchemeForReceiving(const QString& scheme);
    QString urlSchemeOfRecipient() const { return m_urlSchemeOfRecipient; }
    void setUrlSchemeOfRecipient(const QString& scheme);

    bool isRecipientReachable() const;

    void addObserver(QObject* observer, ActionHandler handler, const QString& name);
    void removeObserver(QObject* observer);
    void removeObserver(QObject* observer, const QString& name);

    void sendAction(KTRemoteAction action, ResponseHandler responseHandler = {});
    bool handleUrlString(const QString& urlString);

    std::chrono::milliseconds responseTimeout() const { return m_responseTimeout; }
    void setResponseTimeout(std::chrono::milliseconds timeout) { m_responseTimeout = timeout; }
    qsizetype pendingResponseCount() const { return m_responseBlocks.size(); }

    static const QString kResponseIdParameter;

private:
    QString makeResponseId() const;
    void timeOut(const QString& responseId);
    static void callResponseHandler(const ResponseHandler& handler, const KTRemoteAction* reply);
    void deliverToObservers(const KTRemoteAction& action, const QString& responseId);

    QString m_urlSchemeForReceiving;
    QString m_urlSchemeOfRecipient;
    QList<KTActionObserverEntry> m_actionObservers;
    QHash<QString, ResponseHandler> m_responseBlocks;
    std::chrono::milliseconds m_responseTimeout = kDefaultResponseTimeout;
};
