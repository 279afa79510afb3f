#include "chrome/KTSheetWindow.h"

#include "chrome/KTSheetWindowContentView.h"
#include "chrome/RoundedOutline.h"
#include "chrome/WindowDragMover.h"

#include <QCloseEvent>

KTSheetWindow::KTSheetWindow(QWidget* transientParent)
    : QWidget(transientParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    resize(kInitialSize);
    m_contentView = new KTSheetWindowContentView(this);
    m_contentView->setGeometry(rect());
    m_outline = new RoundedOutline(this, &KTSheetWindowContentView::outline);
    new WindowDragMover(this);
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
