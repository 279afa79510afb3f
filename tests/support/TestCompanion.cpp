// A stand-in for the companion application, registered by the end-to-end tests as the
// handler of "orvex-toolkit-com" (and, for the outdated-companion case, "orvex-toolkit").
// Like the toolkit it runs once per display and receives orvex's messages over its socket (a
// later process started by GIO hands its URLs over and exits); it quits with orvex or on
// "terminate" alone. An outdated companion's URLs are taken by the process GIO starts. What
// the tests read lives in files under $ORVEX_COMPANION_DIR: "events.jsonl" (one JSON object
// per line) and one file per verification still waiting for its answer.
//
// It speaks the protocol as the real companion does: "executeApplescript" asks back with
// "verifyApplescript" and records whether the answer matches; "version" is answered with
// $ORVEX_COMPANION_VERSION (default "1.0"); "terminate" with a process id ends that process.
#include "FakePreferences.h"
#include "messaging/CompanionSettings.h"
#include "messaging/KTRemoteAction.h"
#include "messaging/SingleInstance.h"
#include "messaging/StringDigest.h"
#include "messaging/StringEscaping.h"
#include "platform/linux/GioUrlSchemes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/file.h>

namespace {
const QString kResponseId = QStringLiteral("_RemoteActionResponseId");

QDir stateDir()
{
    return QDir(qEnvironmentVariable("ORVEX_COMPANION_DIR"));
}

void record(QJsonObject event)
{
    event.insert(QStringLiteral("pid"), qint64(QCoreApplication::applicationPid()));
    QFile file(stateDir().filePath(QStringLiteral("events.jsonl")));
    if (!file.open(QIODevice::Append))
        return;
    // Several companions may run at once; one line each, whole.
    flock(file.handle(), LOCK_EX);
    file.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
    file.flush();
    flock(file.handle(), LOCK_UN);
}

void send(const KTRemoteAction& action)
{
    GioUrlSchemes schemes;
    const bool opened = schemes.openUrl(QStringLiteral("orvex-com:")
        + StringEscaping::stringByAddingEscapeCharacters(action.jsonRepresentation()));
    record({ { "event", "sent" }, { "name", action.name() }, { "opened", opened } });
}

QString pendingPath(const QString& responseId)
{
    return stateDir().filePath(QStringLiteral("pending-") + responseId);
}

void executeShellScript(const KTRemoteAction& action)
{
    const QString script = action.stringForParameter(QStringLiteral("script"));
    const QString responseId = QString::number(QRandomGenerator::global()->generate());
    QFile pending(pendingPath(responseId));
    if (!pending.open(QIODevice::WriteOnly))
        return;
    pending.write(script.toUtf8());
    pending.close();

    KTRemoteAction verify(QStringLiteral("verifyApplescript"));
    verify.setValue(StringDigest::md5WithSalt(script, CompanionSettings::requestSalt()),
        QStringLiteral("hash"));
    verify.setValue(responseId, kResponseId);
    send(verify);
}

bool answerPending(const KTRemoteAction& action)
{
    const QString responseId = action.stringForParameter(kResponseId);
    QFile pending(pendingPath(responseId));
    if (responseId.isEmpty() || !pending.open(QIODevice::ReadOnly))
        return false;
    const QString script = QString::fromUtf8(pending.readAll());
    pending.remove();
    const bool matches = action.stringForParameter(QStringLiteral("result"))
        == StringDigest::md5WithSalt(script, CompanionSettings::replySalt());
    record({ { "event", "verified" }, { "script", script }, { "matches", matches },
        { "name", action.name() } });
    return true;
}

void terminate(const KTRemoteAction& action)
{
    const QString processId = action.stringForParameter(QStringLiteral("processId"));
    if (processId.isEmpty()) {
        record({ { "event", "terminate" } });
        QCoreApplication::quit();
        return;
    }
    bool ok = false;
    const qint64 pid = processId.toLongLong(&ok);
    const bool killed = ok && pid > 0 && ::kill(pid_t(pid), SIGTERM) == 0;
    record({ { "event", "terminate" }, { "processId", pid }, { "killed", killed } });
}

void receive(const QString& url)
{
    static const QString scheme = QStringLiteral("orvex-toolkit-com:");
    if (!url.startsWith(scheme)) {
        // The outdated companion's scheme: "orvex-toolkit:" and "orvex-toolkit:terminate".
        record({ { "event", "legacy" }, { "url", url } });
        return;
    }
    const std::optional<QString> json
        = StringEscaping::stringByRemovingEscapeCharacters(url.mid(scheme.size()));
    if (!json || json->isEmpty()) {
        record({ { "event", "started" } });
        return;
    }
    const std::optional<KTRemoteAction> action = KTRemoteAction::withJSON(*json);
    if (!action) {
        record({ { "event", "unreadable" } });
        return;
    }
    record({ { "event", "received" }, { "name", action->name() },
        { "params", QJsonObject::fromVariantMap(action->params()) } });
    if (answerPending(*action))
        return;
    if (action->name() == QLatin1String("executeApplescript")) {
        executeShellScript(*action);
    } else if (action->name() == QLatin1String("version")) {
        KTRemoteAction reply(QStringLiteral("version"));
        reply.setValue(qEnvironmentVariable("ORVEX_COMPANION_VERSION", QStringLiteral("1.0")),
            QStringLiteral("version"));
        reply.setValue(action->stringForParameter(kResponseId), kResponseId);
        send(reply);
    } else if (action->name() == QLatin1String("terminate")) {
        terminate(*action);
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ORVEX_COMPANION_DIR"))
        return 2;
    // The salts are the shipped ones: the stand-in keeps no preferences.
    FakePreferences preferences;
    Preferences::setInstance(&preferences);
    const QStringList urls = app.arguments().mid(1);
    const bool outdated
        = !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QString& url) {
              return !url.startsWith(QLatin1String("orvex-toolkit-com:"));
          });
    if (outdated) {
        for (const QString& url : urls)
            receive(url);
        return 0;
    }
    const QString orvexKey = SingleInstance::keyForDisplay(qEnvironmentVariable("DISPLAY"));
    SingleInstance instance(
        QStringLiteral("toolkit-") + orvexKey, nullptr, QStringLiteral("orvex_test_companion"));
    if (!instance.claim())
        return urls.isEmpty() || instance.sendToRunningInstance(urls) ? 0 : 1;
    for (const QString& url : urls)
        receive(url);
    instance.setUrlHandler(receive);
    QTimer orvexCheck;
    QObject::connect(&orvexCheck, &QTimer::timeout, &app, [orvexKey] {
        if (SingleInstance::runningProcessId(orvexKey) == 0)
            QCoreApplication::quit();
    });
    orvexCheck.start(500);
    return QCoreApplication::exec();
}
