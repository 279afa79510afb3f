#pragma once

#include <QWidget>

class KTSheetWindowContentView;
class RoundedOutline;

// A small borderless white panel with rounded corners, moved by dragging its background.
//
// It is a transient of the window it is made for, and left alone by the window manager like
// the ring it is shown over: a managed window would be stacked below that one. So it takes
// the keyboard itself, when shown and when clicked. Without a compositing manager it is cut
// to its rounded outline.
class KTSheetWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kInitialSize { 320, 240 };

    explicit KTSheetWindow(QWidget* transientParent = nullptr);

    KTSheetWindowContentView* contentView() const { return m_contentView; }

    // In front, with the keyboard.
    void bringToFront();

Q_SIGNALS:
    // The window is closing, by the program or by the user.
    void windowWillClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    KTSheetWindowContentView* m_contentView = nullptr;
    RoundedOutline* m_outline = nullptr;
};
