#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Property-list values as QVariant: QVariantMap (dictionary), QVariantList (array), QString,
// qint64 (integer), double (real), bool, QByteArray (data), QDateTime (date) and PlistUid.
class PropertyList
{
public:
    enum class Format { Xml, Binary };

    // Any form (XML or binary). Empty when the bytes are not a property list.
    static std::optional<QVariant> fromData(const QByteArray& data);
    // XML writes a carriage return as "&#13;", which XML readers give back as it was. A string
    // holding what XML 1.0 cannot carry at all (control characters other than tab, line feed
    // and carriage return, U+FFFE, U+FFFF) makes the whole value binary instead, which every
    // property-list reader takes back unchanged.
    static QByteArray toData(const QVariant& value, Format format = Format::Xml);

    // Empty with *error set when the file is missing, unreadable or not a property list. Only
    // a regular file of at most cap bytes is read (StoredFileReader).
    static std::optional<QVariant> readFile(
        const QString& path, QString* error = nullptr, qint64 cap = 64 * 1024 * 1024);
    // Through AtomicFileWriter: a reader never sees half a file, a failed write keeps the old.
    static bool writeFile(const QString& path, const QVariant& value, Format format = Format::Xml,
        QString* error = nullptr);

    // Moves an unreadable file aside under a timestamped name; answers the new path.
    static QString moveAside(const QString& path);

private:
    static bool fitsXml(const QVariant& value);
};
