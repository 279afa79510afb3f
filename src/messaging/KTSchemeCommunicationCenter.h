#pragma once

#include "messaging/KTRemoteAction.h"

#include <QObject>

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
    using ActionHandler = std::function<std::optional<KTRemoteAction>(const KTRemoteAction&)>;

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

private:
    QString m_urlSchemeForReceiving;
    QString m_urlSchemeOfRecipient;
};
