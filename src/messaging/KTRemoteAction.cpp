/*
 * Converts an action to and from a JSON object that has one member for the name and one for a
 * nested object of parameters. Incoming text goes through JsonReader, and the types of both
 * members are checked before an action is returned; a missing parameter member simply means no
 * parameters. Outgoing text is built with Qt's own JSON classes.
 */
#include "messaging/KTRemoteAction.h"

#include "messaging/JsonReader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kNameKey = QStringLiteral("_RemoteActionName");
const QString kParamsKey = QStringLiteral("_RemoteActionParams");
} // namespace

KTRemoteAction::KTRemoteAction(const QString& name)
    : m_name(name)
{ }

std::optional<KTRemoteAction> KTRemoteAction::withJSON(const QString& json)
{
    return withJSONData(json.toUtf8());
}

std::optional<KTRemoteAction> KTRemoteAction::withJSONData(const QByteArray& utf8Json)
{
    const std::optional<QVariant> document = JsonReader::read(utf8Json);
    if (!document || document->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap object = document->toMap();
    const QVariant name = object.value(kNameKey);
    // This also catches a missing name, for which value() gives an invalid QVariant. An empty
    // string passes.
    if (name.typeId() != QMetaType::QString)
        return std::nullopt;
    KTRemoteAction action(name.toString());
    const auto params = object.constFind(kParamsKey);
    if (params == object.constEnd())
        return action;
    // Parameters that are not an object cannot be read as names and values: refuse the whole
    // action rather than guess.
    if (params->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    action.m_params = params->toMap();
    return action;
}

QString KTRemoteAction::jsonRepresentation() const
{
    QJsonObject object;
    object.insert(kNameKey, m_name);
    object.insert(kParamsKey, QJsonObject::fromVariantMap(m_params));
    QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    json.remove(QLatin1Char('\n'));
    return json;
}

void KTRemoteAction::setValue(const QVariant& value, const QString& parameter)
{
    // An invalid value is ignored, so it neither replaces nor removes an earlier one under the
    // same name.
    if (!value.isValid())
        return;
    m_params.insert(parameter, value);
}

QVariant KTRemoteAction::valueForParameter(const QString& parameter) const
{
    return m_params.value(parameter);
}

QString KTRemoteAction::stringForParameter(const QString& parameter) const
{
    const QVariant value = m_params.value(parameter);
    // The type is checked first because toString() alone would turn the number 5 into "5".
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
