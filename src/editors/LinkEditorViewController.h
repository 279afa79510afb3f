#pragma once

#include "editors/ItemEditorViewController.h"

#include <memory>

namespace Ui {
class LinkEditorViewController;
}

// The link editor: an address field, an image well, Save and Discard. On save it gives the
// address without the blanks round it; an address LinkAddress refuses is not saved: the editor
// says why and stays open. Return saves.
class LinkEditorViewController : public ItemEditorViewController
{
    Q_OBJECT

public:
    static constexpr QSize kSheetSize { 480, 136 };

    LinkEditorViewController(const QString& link, const QImage& image, QWidget* parent = nullptr);
    ~LinkEditorViewController() override;

    QString baseUrlString() const { return baseText(); }

    void saveClicked() override;
    bool hasUnsavedChanges() const override;
    // Orvex is quitting: what the field holds is saved; an address that cannot be saved
    // leaves the one the editor was opened with.
    void saveBeforeQuit();

    QString urlText() const;
    void setUrlText(const QString& text);
    QImage shownImage() const;

private:
    void awakeFromNib();

    std::unique_ptr<Ui::LinkEditorViewController> m_ui;
};
