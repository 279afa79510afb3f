#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class LinkEditorViewController;
}

// The link editor: an address field, an image well, Save and Discard. It changes nothing
// itself; it tells its finish handler the user's choice once: on save the address as typed
// and the dropped image (a null image when none was dropped), on discard the address it was
// opened with and a null image. An address LinkAddress refuses is not saved: the editor
// says why and stays open. Return saves, Escape and Ctrl+W discard.
class LinkEditorViewController : public QWidget
{
    Q_OBJECT

public:
    using FinishHandler = std::function<void(const QString& urlString, const QImage& image)>;
    static constexpr QSize kSheetSize { 480, 136 };

    LinkEditorViewController(const QString& link, const QImage& image, QWidget* parent = nullptr);
    ~LinkEditorViewController() override;

    bool imageChanged() const { return m_imageChanged; }
    QString baseUrlString() const { return m_baseUrlString; }
    QImage baseImage() const { return m_baseImage; }
    void setLinkEditorFinishHandler(FinishHandler handler);

    void imageDropped();
    void saveClicked();
    void discardClicked();
    // Orvex is quitting: what the field holds is saved; an address that cannot be saved
    // leaves the one the editor was opened with.
    void saveBeforeQuit();

    QString urlText() const;
    void setUrlText(const QString& text);
    QString message() const;
    QImage shownImage() const;

private:
    void awakeFromNib();
    void finish(const QString& urlString, const QImage& image);
    void showMessage(const QString& message);

    bool m_imageChanged = false;
    QString m_baseUrlString;
    QImage m_baseImage;
    FinishHandler m_linkEditorFinishHandler;
    std::unique_ptr<Ui::LinkEditorViewController> m_ui;
};
