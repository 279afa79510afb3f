#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class ShellScriptEditorViewController;
}

// The script editor: the item's title, an image well, the coloured script text, Save and
// Discard. It changes nothing itself; it tells its finish handler the user's choice once: on
// save the text as it stands and the dropped image (a null image when none was dropped), on
// discard the text it was opened with and a null image. Ctrl+S saves, Escape and Ctrl+W discard.
class ShellScriptEditorViewController : public QWidget
{
    Q_OBJECT

public:
    using FinishHandler = std::function<void(const QString& script, const QImage& image)>;
    static constexpr QSize kSheetSize { 700, 450 };

    ShellScriptEditorViewController(const QString& script, const QString& title,
        const QImage& image, QWidget* parent = nullptr);
    ~ShellScriptEditorViewController() override;

    bool imageChanged() const { return m_imageChanged; }
    QString baseScript() const { return m_baseScript; }
    QString title() const { return m_title; }
    QImage baseImage() const { return m_baseImage; }
    QTimer* updateTimer() const { return m_updateTimer; }
    void setScriptEditorFinishHandler(FinishHandler handler);

    // The whole text is recoloured; edits recolour only what they change.
    void refreshColoring();
    void tick();
    void imageDropped();
    void saveClicked();
    void discardClicked();
    // Orvex is quitting: the text as it stands is saved, so nothing typed is lost.
    void saveBeforeQuit();

    QString scriptText() const;
    bool hasUnsavedChanges() const;
    QString titleText() const;
    QString message() const;
    QWidget* textView() const;

private:
    void awakeFromNib();
    void finish(const QString& script, const QImage& image);
    void showMessage(const QString& message);

    bool m_imageChanged = false;
    QString m_baseScript;
    QString m_title;
    QImage m_baseImage;
    FinishHandler m_scriptEditorFinishHandler;
    QTimer* m_updateTimer = nullptr;
    std::unique_ptr<Ui::ShellScriptEditorViewController> m_ui;
};
