#include "chrome/KTSheetWindow.h"

#include "chrome/KTSheetWindowContentView.h"
#include "chrome/RoundedOutline.h"
#include "chrome/WindowDragMover.h"
#include "platform/KeyboardFocus.h"

#include <QCloseEvent>
#include <QWindow>

KTSheetWindow::KTSheetWindow(QWidget* transientParent)
    : QWidget(transientParent, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
{
    resize(kInitialSize);
    m_contentView = new KTSheetWindowContentView(this);
    m_contentView->setGeometry(rect());
    m_outline = new RoundedOutline(this, &KTSheetWindowContentView::outline);
    new WindowDragMover(this);
}

void KTSheetWindow::bringToFront()
{
    raise();
    // Through the focus service: the toolkit's own request carries the time of the last
    // event it saw, which the server ignores when another window took the focus since.
    KeyboardFocus::instance()->takeFocus(windowHandle());
}

bool KTSheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Presses anywhere in the panel, its fields included: no window manager focuses it on a
    // click after another application had the keyboard.
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress && !isActiveWindow())
        bringToFront();
    return QWidget::eventFilter(watched, event);
}

void KTSheetWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* handle = windowHandle()) {
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
    }
}

void KTSheetWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void KTSheetWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT windowWillClose();
    QWidget::closeEvent(event);
}
