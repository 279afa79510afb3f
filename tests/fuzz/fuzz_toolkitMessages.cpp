// Feeds arbitrary bytes to the toolkit's receiving side: its channel with the companion
// protocol on it, as any local program can reach it, and to orvex's side of the quit
// confirmation. What must hold for any input: the orvex here confirms nothing it did not send,
// so no script runs, no process is quit and the toolkit never quits (the input does not come
// from orvex); orvex answers a quit question only for a send in its ledger, and an answer it
// gives is one the toolkit takes.
#include "FakePreferences.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/QuitRequestLedger.h"
#include "messaging/StringEscaping.h"
#include "messaging/TerminateConfirmation.h"
#include "platform/UrlSchemes.h"
#include "toolkit/CompanionProtocol.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdlib>

namespace {
class CapturingUrlSchemes : public UrlSchemes
{
public:
    bool openUrl(const QString& url) override { return m_opened.append(url), true; }
    QString applicationForUrl(const QString&) const override { return QStringLiteral("orvex"); }
    QStringList m_opened;
};

struct Toolkit
{
    Toolkit()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        UrlSchemes::setInstance(&schemes);
        Preferences::setInstance(&preferences);
        channel.setUrlSchemeForReceiving(QStringLiteral("orvex-toolkit-com"));
        channel.setUrlSchemeOfRecipient(QStringLiteral("orvex-com"));
        // Unanswered questions time out at once, so that they do not pile up between inputs.
        channel.setResponseTimeout(std::chrono::milliseconds(0));
    }

    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = { name, nullptr };
    QCoreApplication app { argc, argv };
    CapturingUrlSchemes schemes;
    FakePreferences preferences;
    KTSchemeCommunicationCenter channel;
    CompanionProtocol protocol { channel, [](int, const QString&) { std::abort(); },
        [](qint64, bool) { std::abort(); }, [] { return false; } };
};

std::optional<KTRemoteAction> actionIn(const QString& url)
{
    const qsizetype colon = url.indexOf(u':');
    const auto json = StringEscaping::stringByRemovingEscapeCharacters(url.mid(colon + 1));
    return json ? KTRemoteAction::withJSON(*json) : std::nullopt;
}

// Orvex's side: never an answer without a send; with the send, an answer the toolkit takes.
void checkOrvexAnswers(const KTRemoteAction& question)
{
    QuitRequestLedger empty;
    if (TerminateConfirmation::answer(question, empty, 0))
        std::abort();
    const std::optional<TerminateConfirmation::Request> request
        = TerminateConfirmation::requestOf(question);
    if (!request || question.name() != TerminateConfirmation::kQuestionName)
        return;
    QuitRequestLedger sent;
    sent.noteSent(request->processId, 0);
    const std::optional<KTRemoteAction> answer = TerminateConfirmation::answer(question, sent, 0);
    if (answer && !TerminateConfirmation::confirms(&*answer, *request))
        std::abort();
    // Once per send.
    if (answer && TerminateConfirmation::answer(question, sent, 0))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Toolkit toolkit;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    toolkit.schemes.m_opened.clear();

    toolkit.channel.handleUrlString(text);
    // The questions the toolkit asked, as orvex would receive them.
    for (const QString& url : std::as_const(toolkit.schemes.m_opened)) {
        if (const std::optional<KTRemoteAction> question = actionIn(url))
            checkOrvexAnswers(*question);
    }
    // The bytes as a question straight to orvex.
    if (const std::optional<KTRemoteAction> action = KTRemoteAction::withJSON(text))
        checkOrvexAnswers(*action);
    // Time the questions out: their refusals must run nothing either.
    QCoreApplication::processEvents();
    if (toolkit.protocol.pendingVerifications() < 0)
        std::abort();
    return 0;
}
