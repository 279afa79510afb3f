#pragma once

#include <QObject>

#include <functional>

class KTSchemeCommunicationCenter;

// The check run shortly after launch: is the companion current, and if only an older one is
// installed, offer to replace it.
class CompanionVersionCheck : public QObject
{
    Q_OBJECT
public:
    static const QString kExpectedVersion;

    // Answers true when the user accepts the update.
    using UpdateAlert = std::function<bool()>;

    explicit CompanionVersionCheck(KTSchemeCommunicationCenter& channel, QObject* parent = nullptr);

    void run();

    // Tests replace the modal alert, the blocking wait and the termination.
    void setUpdateAlert(UpdateAlert alert) { m_updateAlert = std::move(alert); }
    void setWait(std::function<void()> wait) { m_wait = std::move(wait); }
    void setTerminate(std::function<void()> terminate) { m_terminate = std::move(terminate); }

    // The modal alert offering the new companion.
    static bool showUpdateAlert();

Q_SIGNALS:
    void upToDate();

private:
    void updateOlderCompanion();

    KTSchemeCommunicationCenter& m_channel;
    UpdateAlert m_updateAlert;
    std::function<void()> m_wait;
    std::function<void()> m_terminate;
};
