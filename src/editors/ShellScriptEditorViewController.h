#pragma once

#include "editors/ItemEditorViewController.h"

#include <memory>

class QTimer;

namespace Ui {
class ShellScriptEditorViewController;
}

// The script editor: the item's title, an image well, the coloured script text, Save and
// Discard. On save it gives the text as it stands. Ctrl+S saves.
class ShellScriptEditorViewController : public ItemEditorViewController
{
    Q_OBJECT

public:
    static constexpr QSize kSheetSize { 700, 450 };

    ShellScriptEditorViewController(const QString& script, const QString& title,
        const QImage& image, QWidget* parent = nullptr);
    ~ShellScriptEditorViewController() override;

    QString baseScript() const { return baseText(); }
    QString title() const { return m_title; }
    QTimer* updateTimer() const { return m_updateTimer; }

    // The whole text is recoloured; edits recolour only what they change.
    void refreshColoring();
    void tick();
    void saveClicked() override;
    // Orvex is quitting: the text as it stands is saved, so nothing typed is lost.
    void saveBeforeQuit();

    QString scriptText() const;
    bool hasUnsavedChanges() const override;
    QString titleText() const;
    QWidget* textView() const;

private:
    void awakeFromNib();

    QString m_title;
    QTimer* m_updateTimer = nullptr;
    std::unique_ptr<Ui::ShellScriptEditorViewController> m_ui;
};
