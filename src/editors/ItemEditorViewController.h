#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class ImageWell;
class QAbstractButton;
class QLabel;

// What the link and script editors share. An editor changes nothing itself: it tells its finish
// handler the user's choice once, on save the text and the dropped image (a null image when
// none was dropped), on discard the text it was opened with and a null image. Discard discards;
// Escape and Ctrl+W close the editor, first asking Save / Discard / Cancel when what it holds
// differs from what is stored. An image the well refuses says why on the message line.
class ItemEditorViewController : public QWidget
{
    Q_OBJECT

public:
    using FinishHandler = std::function<void(const QString& text, const QImage& image)>;
    enum class CloseChoice { Save, Discard, Cancel };
    // Asks what to do with changes when the editor is closed; tests answer instead of a person.
    using CloseQuestion = std::function<CloseChoice(QWidget* editor)>;
    static void setCloseQuestion(CloseQuestion question);

    bool imageChanged() const { return m_imageChanged; }
    QImage baseImage() const { return m_baseImage; }
    void setFinishHandler(FinishHandler handler);

    void imageDropped();
    void discardClicked();
    // Escape or Ctrl+W.
    void closeRequested();
    QString message() const;

    virtual void saveClicked() = 0;
    virtual bool hasUnsavedChanges() const = 0;

protected:
    ItemEditorViewController(const QString& baseText, const QImage& baseImage, QWidget* parent);

    // Once the form is set up: its image well, message line and Discard button.
    void connectSharedParts(ImageWell* imageWell, QLabel* messageLabel, QAbstractButton* discard);
    QString baseText() const { return m_baseText; }
    // Whether the user's choice is still to come.
    bool awaitsChoice() const { return bool(m_finishHandler); }
    // The image to save: the dropped one, else none.
    QImage droppedImage() const;
    void finish(const QString& text, const QImage& image);
    void showMessage(const QString& message);

private:
    bool m_imageChanged = false;
    QString m_baseText;
    QImage m_baseImage;
    FinishHandler m_finishHandler;
    ImageWell* m_imageWell = nullptr;
    QLabel* m_messageLabel = nullptr;
};
