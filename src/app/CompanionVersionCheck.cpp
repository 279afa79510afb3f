#include "app/CompanionVersionCheck.h"

#include "foundation/Log.h"
#include "messaging/CompanionSettings.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "platform/UrlSchemes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

// Compared as an exact string, so "1.0.0" would not count as current.
const QString CompanionVersionCheck::kExpectedVersion = QStringLiteral("1.0");

namespace {
const QString kOlderCompanionUrl = QStringLiteral("orvex-toolkit:");
const QString kOlderCompanionTerminateUrl = QStringLiteral("orvex-toolkit:terminate");
} // namespace

CompanionVersionCheck::CompanionVersionCheck(KTSchemeCommunicationCenter& channel, QObject* parent)
    : QObject(parent)
    , m_channel(channel)
    , m_updateAlert(&CompanionVersionCheck::showUpdateAlert)
    // The older companion needs a moment to come up before it can be told to quit.
    , m_wait([] { QThread::msleep(1000); })
    , m_terminate([] {
        // Queued, so the code that asked for termination returns before the application quits.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    })
{ }

void CompanionVersionCheck::run()
{
    if (m_channel.isRecipientReachable()) {
        // The reply can arrive after this object is gone; the guarded pointer is then null and the
        // signal is skipped. A null reply or another version ends the check silently, without the
        // alert.
        QPointer<CompanionVersionCheck> self(this);
        m_channel.sendAction(
            KTRemoteAction(QStringLiteral("version")), [self](const KTRemoteAction* reply) {
                if (!reply
                    || reply->stringForParameter(QStringLiteral("version")) != kExpectedVersion)
                    return;
                ORVEX_LOG() << "toolkit is up to date.";
                if (self)
                    Q_EMIT self->upToDate();
            });
        return;
    }
    if (!UrlSchemes::instance()->applicationForUrl(kOlderCompanionUrl).isEmpty())
        updateOlderCompanion();
}

void CompanionVersionCheck::updateOlderCompanion()
{
    // Declining, or having no alert set, leaves everything as it is.
    if (!m_updateAlert || !m_updateAlert())
        return;
    UrlSchemes* schemes = UrlSchemes::instance();
    // The order matters: the download opens first, then the bare URL brings the older companion
    // up, and only after the wait is it told to quit. Orvex goes last, as it has to send all of
    // these.
    schemes->openUrl(CompanionSettings::downloadUrl());
    schemes->openUrl(kOlderCompanionUrl);
    if (m_wait)
        m_wait();
    schemes->openUrl(kOlderCompanionTerminateUrl);
    if (m_terminate)
        m_terminate();
}

bool CompanionVersionCheck::showUpdateAlert()
{
    QMessageBox alert;
    alert.setIcon(QMessageBox::Information);
    alert.setText(tr("New version of Orvex Toolkit available"));
    alert.setInformativeText(
        tr("Download and install the most recent version now to take advantage of "
           "the latest features.\nRestart Orvex afterwards."));
    QPushButton* ok = alert.addButton(tr("OK"), QMessageBox::AcceptRole);
    alert.addButton(tr("Later"), QMessageBox::RejectRole);
    alert.setDefaultButton(ok);
    alert.exec();
    return alert.clickedButton() == ok;
}
