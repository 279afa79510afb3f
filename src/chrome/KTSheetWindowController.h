#pragma once

#include <QObject>
#include <QPointer>

class KTSheetWindow;
class QWidget;

// Shows one content widget in a KTSheetWindow. The controller belongs to its window: it goes
// away when the window closes, so a caller may make it, show it and forget it.
//
// The content fills the panel (and follows its size) with rounded, clipped corners on an
// opaque white background.
class KTSheetWindowController : public QObject
{
    Q_OBJECT

public:
    static constexpr double kContentCornerRadius = 10.0;

    explicit KTSheetWindowController(QWidget* transientParent = nullptr);
    KTSheetWindowController(QWidget* contentViewController, QWidget* transientParent);
    ~KTSheetWindowController() override;

    KTSheetWindow* window() const { return m_window; }
    QWidget* contentController() const { return m_myContentViewController; }
    QWidget* myContentViewController() const { return m_myContentViewController; }
    void setMyContentViewController(QWidget* controller);

    // Sizes the sheet, centres it on `screenOf`'s screen (the primary screen without one),
    // and shows it modal for the whole application, above `screenOf`'s window.
    void runModal(QSize size, QWidget* screenOf);
    void close();

Q_SIGNALS:
    void windowWillClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowClosing();

    KTSheetWindow* m_window = nullptr;
    QPointer<QWidget> m_myContentViewController;
};
