#include "browser/FolderPopover.h"

#include "browser/DirectoryViewController.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

FolderPopover::FolderPopover(DirectoryViewController* browser, const QRect& anchor)
    : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , m_browser(browser)
    , m_anchor(anchor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setStyleSheet(
        QStringLiteral("FolderPopover { background: white; border: 1px solid #d0d0d0; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(browser);
    browser->setDelegate(this);
    // Named after the folder shown, as screen readers announce the popover.
    setWindowTitle(browser->windowTitle());
    connect(browser, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    place(browser->size());
}

QRect FolderPopover::placement(const QRect& anchor, QSize size, const QRect& screen)
{
    // The right side is preferred, then the left; if neither fits, the roomier one, with a tie
    // going right. QRect::right() is the last pixel inside, hence the + 1 further down.
    const int rightRoom = screen.right() - anchor.right() - kGap;
    const int leftRoom = anchor.left() - screen.left() - kGap;
    int x = 0;
    if (rightRoom >= size.width())
        x = anchor.right() + 1 + kGap;
    else if (leftRoom >= size.width())
        x = anchor.left() - kGap - size.width();
    else
        x = rightRoom >= leftRoom ? anchor.right() + 1 + kGap : anchor.left() - kGap - size.width();
    int y = anchor.center().y() - size.height() / 2;
    // qMax keeps the upper limit from falling below the lower one when the popup is larger than
    // the screen; its left or top edge then stays visible. On a screen with rows 0 to 1079, a 402
    // pixel high popup starts at 678 at most.
    x = qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width()));
    y = qBound(screen.top(), y, qMax(screen.top(), screen.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

void FolderPopover::present()
{
    show();
    raise();
    activateWindow();
    if (m_browser)
        m_browser->setFocus();
}

void FolderPopover::didFinishWithSelection(DirectoryViewController*, bool selection)
{
    Q_EMIT finished(selection);
    close();
}

bool FolderPopover::wantsResizeToSize(DirectoryViewController* browser, QSize size)
{
    browser->resize(size);
    place(size);
    // Tells the browser not to resize itself again.
    return false;
}

void FolderPopover::place(QSize contentSize)
{
    // Adds the one pixel layout margin on each side: 400 × 400 content needs 402 × 402.
    const QSize size = contentSize + QSize(2, 2);
    QScreen* screen = QGuiApplication::screenAt(m_anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(placement(m_anchor, size, screen ? screen->geometry() : QRect(QPoint(), size)));
}

void FolderPopover::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Also reached by a click outside, which closes the popup without finished.
    Q_EMIT closed();
}
