#pragma once

#include <QWidget>

class KTSheetWindowContentView;
class RoundedOutline;

// A small borderless white panel with rounded corners, moved by dragging its background.
// It is a dialog of the window it is made for (transient for it), so the window manager keeps
// it above that window and gives it the keyboard. Without a compositing manager it is cut to
// its rounded outline; with one, the manager draws its shadow.
class KTSheetWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kInitialSize { 320, 240 };

    explicit KTSheetWindow(QWidget* transientParent = nullptr);

    KTSheetWindowContentView* contentView() const { return m_contentView; }
    bool canBecomeKeyWindow() const { return true; }
    bool canBecomeMainWindow() const { return true; }
    bool hasShadow() const { return true; }

Q_SIGNALS:
    // The window is closing, by the program or by the window manager.
    void windowWillClose();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    KTSheetWindowContentView* m_contentView = nullptr;
    RoundedOutline* m_outline = nullptr;
};
