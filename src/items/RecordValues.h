#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Reading item records written by anyone: a value of the wrong type counts as absent.
namespace RecordValues {

inline QString string(const QVariantMap& record, const QString& key)
{
    const QVariant value = record.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

inline QByteArray data(const QVariantMap& record, const QString& key)
{
    const QVariant value = record.value(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

// Identities show an absent part as this text.
inline QString orPlaceholder(const QString& part)
{
    return part.isNull() ? QStringLiteral("(null)") : part;
}

// Written records carry "" for absent strings.
inline QString orEmpty(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace RecordValues
