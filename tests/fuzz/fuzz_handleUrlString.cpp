// Feeds arbitrary bytes to the receiving side of the companion channel. Besides crashes and
// sanitizer findings it checks what must hold for any input: text not starting with the
// receiving scheme is refused, and only an action named "ask" (the one observed here) ever
// makes the channel open a URL. The same bytes also go to the JSON reader, whose every
// accepted object or array QJsonDocument must accept alike (the reader is the stricter one).
#include "messaging/JsonReader.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "platform/UrlSchemes.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QVariant>

#include <cstdlib>

namespace {
class CountingUrlSchemes : public UrlSchemes
{
public:
    bool openUrl(const QString&) override { return ++m_opened, true; }
    QString applicationForUrl(const QString&) const override { return QStringLiteral("app"); }
    int m_opened = 0;
};

// Numbers as doubles, everywhere in a parsed value: Qt keeps an integral double such as
// 7777777377777777777.7 as an integer, which is the same number written another way.
QVariant sameNumbersAsDoubles(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            *it = sameNumbersAsDoubles(*it);
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& element : list)
            element = sameNumbersAsDoubles(element);
        return list;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value;
    }
}

struct Channel
{
    Channel()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        UrlSchemes::setInstance(&schemes);
        center.setUrlSchemeForReceiving(QStringLiteral("orvex-com"));
        center.setUrlSchemeOfRecipient(QStringLiteral("orvex-toolkit-com"));
        center.addObserver(
            &observer,
            [this](const KTRemoteAction& action) -> std::optional<KTRemoteAction> {
                ++asked;
                KTRemoteAction reply(QStringLiteral("answer"));
                reply.setValue(action.params().size(), QStringLiteral("count"));
                return reply;
            },
            QStringLiteral("ask"));
        schemes.m_opened = 0;
    }

    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = { name, nullptr };
    QCoreApplication app { argc, argv };
    CountingUrlSchemes schemes;
    QObject observer;
    KTSchemeCommunicationCenter center;
    int asked = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Channel channel;
    const QString url = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const int askedBefore = channel.asked;
    const int openedBefore = channel.schemes.m_opened;

    const bool accepted = channel.center.handleUrlString(url);

    if (accepted && !url.startsWith(QLatin1String("orvex-com")))
        std::abort();
    const int asked = channel.asked - askedBefore;
    if (asked > 1 || channel.schemes.m_opened - openedBefore != asked)
        std::abort();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariant> ours = JsonReader::read(bytes);
    if (ours
        && (ours->typeId() == QMetaType::QVariantMap
            || ours->typeId() == QMetaType::QVariantList)) {
        QJsonParseError error;
        const QJsonDocument qt = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError
            || QJsonDocument::fromVariant(sameNumbersAsDoubles(*ours)).toJson()
                != QJsonDocument::fromVariant(sameNumbersAsDoubles(qt.toVariant())).toJson())
            std::abort();
    }
    return 0;
}
