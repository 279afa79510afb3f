#include "messaging/TerminateConfirmation.h"

#include "messaging/CompanionSettings.h"
#include "messaging/QuitRequestLedger.h"
#include "messaging/StringDigest.h"

#include <algorithm>

const QString TerminateConfirmation::kQuestionName = QStringLiteral("verifyTerminate");
const QString TerminateConfirmation::kAnswerName = QStringLiteral("verifyTerminateResult");

namespace {
const QString kProcessId = QStringLiteral("processId");
const QString kApplication = QStringLiteral("application");
const QString kHash = QStringLiteral("hash");
const QString kResult = QStringLiteral("result");

bool isDecimal(const QString& text)
{
    return !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

KTRemoteAction TerminateConfirmation::terminate(qint64 processId)
{
    KTRemoteAction action(QStringLiteral("terminate"));
    action.setValue(QString::number(processId), kProcessId);
    action.setValue(QStringLiteral("1"), kApplication);
    return action;
}

std::optional<TerminateConfirmation::Request> TerminateConfirmation::requestOf(
    const KTRemoteAction& action)
{
    const QString text = action.stringForParameter(kProcessId);
    if (!isDecimal(text))
        return std::nullopt;
    const qint64 processId = text.toLongLong();
    if (processId <= 0)
        return std::nullopt;
    return Request { processId, action.stringForParameter(kApplication) == QLatin1String("1") };
}

QString TerminateConfirmation::subject(const Request& request)
{
    return QStringLiteral("terminate %1%2")
        .arg(request.processId)
        .arg(request.application ? QStringLiteral(" application") : QString());
}

KTRemoteAction TerminateConfirmation::question(const Request& request)
{
    KTRemoteAction action(kQuestionName);
    action.setValue(QString::number(request.processId), kProcessId);
    if (request.application)
        action.setValue(QStringLiteral("1"), kApplication);
    action.setValue(
        StringDigest::md5WithSalt(subject(request), CompanionSettings::requestSalt()), kHash);
    return action;
}

bool TerminateConfirmation::confirms(const KTRemoteAction* reply, const Request& request)
{
    return reply && reply->name() == kAnswerName
        && reply->stringForParameter(kResult)
        == StringDigest::md5WithSalt(subject(request), CompanionSettings::replySalt());
}

std::optional<KTRemoteAction> TerminateConfirmation::answer(
    const KTRemoteAction& question, QuitRequestLedger& ledger, qint64 nowMs)
{
    const std::optional<Request> request = requestOf(question);
    if (!request
        || question.stringForParameter(kHash)
            != StringDigest::md5WithSalt(subject(*request), CompanionSettings::requestSalt()))
        return std::nullopt;
    // Orvex asks to quit applications only; any local program can make the toolkit ask.
    if (!request->application || !ledger.takeSent(request->processId, nowMs))
        return std::nullopt;
    KTRemoteAction reply(kAnswerName);
    reply.setValue(
        StringDigest::md5WithSalt(subject(*request), CompanionSettings::replySalt()), kResult);
    return reply;
}
