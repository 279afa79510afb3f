#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// One message of the companion channel: a name and named parameters (strings in practice).
class KTRemoteAction
{
public:
    KTRemoteAction() = default;
    explicit KTRemoteAction(const QString& name);
    // Empty when the text is not JSON, not an object, or has no "_RemoteActionName".
    static std::optional<KTRemoteAction> withJSON(const QString& json);
    static std::optional<KTRemoteAction> withJSONData(const QByteArray& utf8Json);

    QString name() const { return m_name; }
    const QVariantMap& params() const { return m_params; }

    QString jsonRepresentation() const;
    void setValue(const QVariant& value, const QString& parameter);
    QVariant valueForParameter(const QString& parameter) const;
    // The parameter when it is a string; empty otherwise (the companion only sends strings).
    QString stringForParameter(const QString& parameter) const;

private:
    QString m_name;
    QVariantMap m_params;
};
