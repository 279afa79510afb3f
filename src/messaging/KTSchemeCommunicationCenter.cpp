#include "messaging/KTSchemeCommunicationCenter.h"

#include "foundation/Log.h"
#include "foundation/MainQueue.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/StringEscaping.h"
#include "platform/UrlSchemes.h"

#include <QRandomGenerator>

#include <exception>

const QString KTSchemeCommunicationCenter::kResponseIdParameter
    = QStringLiteral("_RemoteActionResponseId");

KTSchemeCommunicationCenter::KTSchemeCommunicationCenter(QObject* parent)
    : QObject(parent)
{ }

KTSchemeCommunicationCenter& KTSchemeCommunicationCenter::defaultCenter()
{
    static KTSchemeCommunicationCenter center;
    return center;
}

void KTSchemeCommunicationCenter::setUrlSchemeForReceiving(const QString& scheme)
{
    m_urlSchemeForReceiving = scheme;
}

void KTSchemeCommunicationCenter::setUrlSchemeOfRecipient(const QString& scheme)
{
    m_urlSchemeOfRecipient = scheme;
    // The bare URL starts the companion, so that it is up when the first action goes out.
    if (!scheme.isEmpty() && isRecipientReachable())
        UrlSchemes::instance()->openUrl(scheme + QLatin1Char(':'));
}

bool KTSchemeCommunicationCenter::isRecipientReachable() const
{
    if (m_urlSchemeOfRecipient.isEmpty())
        return false;
    return !UrlSchemes::instance()
                ->applicationForUrl(m_urlSchemeOfRecipient + QLatin1Char(':'))
                .isEmpty();
}

void KTSchemeCommunicationCenter::addObserver(
    QObject* observer, ActionHandler handler, const QString& name)
{
    m_actionObservers.append(KTActionObserverEntry(observer, std::move(handler), name));
}

void KTSchemeCommunicationCenter::removeObserver(QObject* observer)
{
    m_actionObservers.removeIf(
        [observer](const KTActionObserverEntry& entry) { return entry.observer == observer; });
}

void KTSchemeCommunicationCenter::removeObserver(QObject* observer, const QString& name)
{
    m_actionObservers.removeIf([observer, &name](const KTActionObserverEntry& entry) {
        return entry.observer == observer && entry.name == name;
    });
}

QString KTSchemeCommunicationCenter::makeResponseId() const
{
    // A repeated id would silently replace a pending handler, which then never runs.
    QString responseId;
    do {
        responseId = QString::number(QRandomGenerator::global()->generate());
    } while (m_responseBlocks.contains(responseId));
    return responseId;
}

void KTSchemeCommunicationCenter::sendAction(KTRemoteAction action, ResponseHandler responseHandler)
{
    if (responseHandler) {
        const QString responseId = makeResponseId();
        m_responseBlocks.insert(responseId, std::move(responseHandler));
        action.setValue(responseId, kResponseIdParameter);
        MainQueue::asyncAfter(m_responseTimeout, this, [this, responseId] { timeOut(responseId); });
    }

    const QString url = m_urlSchemeOfRecipient + QLatin1Char(':')
        + StringEscaping::stringByAddingEscapeCharacters(action.jsonRepresentation());
    UrlSchemes::instance()->openUrl(url);
}

void KTSchemeCommunicationCenter::timeOut(const QString& responseId)
{
    if (const auto handler = m_responseBlocks.take(responseId))
        callResponseHandler(handler, nullptr);
}

void KTSchemeCommunicationCenter::callResponseHandler(
    const ResponseHandler& handler, const KTRemoteAction* reply)
{
    // A failing handler must not take the event loop down with it.
    try {
        handler(reply);
    } catch (const std::exception& exception) {
        ORVEX_WARN() << QString::fromUtf8(exception.what());
    } catch (...) {
        ORVEX_WARN() << "unknown exception in a response handler";
    }
}

bool KTSchemeCommunicationCenter::handleUrlString(const QString& urlString)
{
    if (m_urlSchemeForReceiving.isEmpty() || !urlString.startsWith(m_urlSchemeForReceiving)) {
        IncomingUrlPolicy::logRefusal(
            urlString, QStringLiteral("the scheme is not %1").arg(m_urlSchemeForReceiving));
        return false;
    }
    if (urlString.size() > IncomingUrlPolicy::kMaxUrlLength) {
        IncomingUrlPolicy::logRefusal(urlString, QStringLiteral("too long"));
        return false;
    }

    // Every "scheme:" goes, not only the leading one; with no further colon there is none.
    const QString schemeAndColon = m_urlSchemeForReceiving + QLatin1Char(':');
    QStringView body(urlString);
    QString cleaned;
    if (urlString.startsWith(schemeAndColon)
        && !body.mid(schemeAndColon.size()).contains(QLatin1Char(':'))) {
        body = body.mid(schemeAndColon.size());
    } else {
        cleaned = urlString;
        cleaned.remove(schemeAndColon);
        body = cleaned;
    }
    const std::optional<QByteArray> decoded = StringEscaping::bytesByRemovingEscapeCharacters(body);
    // The bare URL only brings the program up; a body that does not decode counts as empty,
    // though the log says it came.
    if (!decoded)
        IncomingUrlPolicy::logRefusal(urlString, QStringLiteral("the body is not escaped UTF-8"));
    const QByteArray json = decoded.value_or(QByteArray());
    if (json.isEmpty())
        return true;

    const std::optional<KTRemoteAction> action = KTRemoteAction::withJSONData(json);
    if (!action) {
        IncomingUrlPolicy::logRefusal(urlString, QStringLiteral("the body is not an action"));
        return false;
    }

    const QString responseId = action->stringForParameter(kResponseIdParameter);
    if (!responseId.isEmpty()) {
        // Taken out before the call, so a handler that sends again cannot be reached twice.
        if (const auto handler = m_responseBlocks.take(responseId)) {
            callResponseHandler(handler, &*action);
            return true;
        }
    }
    deliverToObservers(*action, responseId);
    return true;
}

void KTSchemeCommunicationCenter::deliverToObservers(
    const KTRemoteAction& action, const QString& responseId)
{
    // A copy: an observer may register or remove observers while it runs.
    const QList<KTActionObserverEntry> entries = m_actionObservers;
    for (const KTActionObserverEntry& entry : entries) {
        if (entry.name != action.name() || !entry.observer || !entry.handler)
            continue;
        std::optional<KTRemoteAction> reply = entry.handler(action);
        if (!reply)
            continue;
        // A request without an id still gets its answer, only without an id to match.
        if (!responseId.isEmpty())
            reply->setValue(responseId, kResponseIdParameter);
        sendAction(std::move(*reply));
    }
}
