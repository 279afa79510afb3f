#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes a bookmark record, a flat dictionary of text keys to text, integer or data values, as a
// binary property list. A drop of hundreds of files makes a bookmark for each, and the general
// writer spends far longer on such a small dictionary than the reading side does.
class BookmarkEncoder
{
public:
    void addText(const QString& key, const QString& value);
    void addInteger(const QString& key, qint64 value);
    void addData(const QString& key, const QByteArray& value);
    // Keys in the order they were added; at most 14 of them.
    QByteArray data() const;

private:
    struct Entry
    {
        QString key;
        QString text;
        qint64 integer = 0;
        QByteArray data;
        enum class Kind { Text, Integer, Data } kind = Kind::Text;
    };
    QList<Entry> m_entries;
};
