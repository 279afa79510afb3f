#pragma once

#include "items/MenuItem.h"

// An item the user names, gives an image of their own and edits in a sheet: a link or a shell
// script. It holds what their records share (the name, the stored image's key) and the text the
// kind opens (an address, a script); the kinds say how the record names them and what opens.
class EditableMenuItem : public MenuItem
{
public:
    QString imageKey() const { return m_imageKey; }
    // Stores the image under a fresh key and deletes the previous one.
    void setImage(const QImage& image);

    // The record's class, the name and the text.
    QString identity() const override;
    void willBeRemoved() override;
    QString name() const override { return m_name; }
    bool canRename() const override { return true; }
    void rename(const QString& name) override { m_name = name; }
    // The stored image, else the program's own for the kind.
    QImage image() override;
    bool canEdit() const override { return true; }
    std::optional<QVariantMap> dictionaryRepresentation() const override;

protected:
    EditableMenuItem() = default;
    EditableMenuItem(const QString& name, const QString& text);

    // The record's "class", the record key of the text, and the program's image for the kind.
    virtual QString recordClass() const = 0;
    virtual QString textKey() const = 0;
    virtual QString artworkName() const = 0;

    // Reads the name, the image key and the text; values of the wrong type count as absent.
    void readRecord(const QVariantMap& record);
    // What an editor gives back: the text as saved, and an image when one was dropped.
    std::function<void(const QString&, const QImage&)> editingFinished(
        std::function<void()> completion);

    QString m_name;
    QString m_imageKey = QStringLiteral("");
    QString m_text;
};
