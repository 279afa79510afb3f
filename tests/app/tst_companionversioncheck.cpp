// The start-up check of the companion's version and the offer to replace an outdated one.
#include "FakePreferences.h"
#include "FakeUrlSchemes.h"
#include "app/CompanionVersionCheck.h"
#include "messaging/CompanionSettings.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/StringEscaping.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class CompanionVersionCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_schemes = std::make_unique<FakeUrlSchemes>();
        UrlSchemes::setInstance(m_schemes.get());
        Preferences::setInstance(&m_preferences);
        m_channel = std::make_unique<KTSchemeCommunicationCenter>();
        m_channel->setUrlSchemeForReceiving("orvex-com");
        m_channel->setUrlSchemeOfRecipient("orvex-toolkit-com");
        m_channel->setResponseTimeout(200ms);
        m_events.clear();
        m_schemes->m_onOpen = [this](const QString& url) { m_events << url; };
    }
    void cleanup()
    {
        m_channel.reset();
        UrlSchemes::setInstance(nullptr);
        Preferences::setInstance(nullptr);
        m_preferences.clear();
    }

    void theCompanionsAnswerDecides_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("upToDate");
        QTest::newRow("current") << "1.0" << true;
        QTest::newRow("older") << "0.9" << false;
        QTest::newRow("longer") << "1.0.1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no answer") << "(none)" << false;
    }
    void theCompanionsAnswerDecides()
    {
        QFETCH(QString, version);
        QFETCH(bool, upToDate);
        m_schemes->registerScheme("orvex-toolkit-com");
        m_schemes->m_onOpen = [&](const QString& url) {
            m_events << url;
            if (version == "(none)")
                return;
            const auto sent = KTRemoteAction::withJSON(
                *StringEscaping::stringByRemovingEscapeCharacters(url.section(':', 1)));
            KTRemoteAction reply("version");
            reply.setValue(version, "version");
            reply.setValue(
                sent->stringForParameter("_RemoteActionResponseId"), "_RemoteActionResponseId");
            const QString replyUrl = "orvex-com:"
                + StringEscaping::stringByAddingEscapeCharacters(reply.jsonRepresentation());
            QTimer::singleShot(
                0, m_channel.get(), [this, replyUrl] { m_channel->handleUrlString(replyUrl); });
        };
        CompanionVersionCheck check(*m_channel);
        int alerts = 0;
        check.setUpdateAlert([&] { return ++alerts, true; });
        QSignalSpy spy(&check, &CompanionVersionCheck::upToDate);
        if (upToDate)
            QTest::ignoreMessage(QtInfoMsg, "toolkit is up to date.");
        check.run();
        QCOMPARE(m_events.size(), 1);
        QVERIFY(m_events.first().startsWith("orvex-toolkit-com:"));
        QTRY_COMPARE(m_channel->pendingResponseCount(), 0);
        QCOMPARE(spy.size(), upToDate ? 1 : 0);
        QCOMPARE(alerts, 0);
    }

    void anOutdatedCompanionIsReplacedWhenTheUserAgrees()
    {
        m_schemes->registerScheme("orvex-toolkit");
        m_preferences.setValue(CompanionSettings::kDownloadUrlKey, "https://example.org/#toolkit");
        CompanionVersionCheck check(*m_channel);
        int alerts = 0;
        check.setUpdateAlert([&] { return ++alerts, true; });
        check.setWait([this] { m_events << "wait"; });
        check.setTerminate([this] { m_events << "terminate"; });
        check.run();
        QCOMPARE(alerts, 1);
        QCOMPARE(m_events,
            (QStringList { "https://example.org/#toolkit", "orvex-toolkit:", "wait",
                "orvex-toolkit:terminate", "terminate" }));
    }

    void laterOrNoCompanionDoesNothing_data()
    {
        QTest::addColumn<bool>("olderInstalled");
        QTest::newRow("later") << true;
        QTest::newRow("nothing installed") << false;
    }
    void laterOrNoCompanionDoesNothing()
    {
        QFETCH(bool, olderInstalled);
        if (olderInstalled)
            m_schemes->registerScheme("orvex-toolkit");
        CompanionVersionCheck check(*m_channel);
        int alerts = 0;
        check.setUpdateAlert([&] { return ++alerts, false; });
        check.setTerminate([this] { m_events << "terminate"; });
        check.run();
        QCOMPARE(alerts, olderInstalled ? 1 : 0);
        QCOMPARE(m_events, QStringList());
    }

    void theAlertOffersOkAndLater_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Later") << "Later" << false;
    }
    void theAlertOffersOkAndLater()
    {
        QFETCH(QString, button);
        QFETCH(bool, accepted);
        QString text, informative;
        QStringList buttons;
        QString defaultButton;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            informative = box->informativeText();
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
                if (b->text() == button)
                    QTimer::singleShot(0, b, &QAbstractButton::click);
            }
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        });
        QCOMPARE(CompanionVersionCheck::showUpdateAlert(), accepted);
        QCOMPARE(text, QStringLiteral("New version of Orvex Toolkit available"));
        QCOMPARE(informative,
            QStringLiteral("Download and install the most recent version now to take "
                           "advantage of the latest features.\nRestart Orvex afterwards."));
        buttons.sort();
        QCOMPARE(buttons, (QStringList { "Later", "OK" }));
        QCOMPARE(defaultButton, QStringLiteral("OK"));
    }

private:
    std::unique_ptr<FakeUrlSchemes> m_schemes;
    FakePreferences m_preferences;
    std::unique_ptr<KTSchemeCommunicationCenter> m_channel;
    QStringList m_events;
};

QTEST_MAIN(CompanionVersionCheckTest)
#include "tst_companionversioncheck.moc"
