#include "chrome/KTSheetWindowController.h"

#include "chrome/KTSheetWindow.h"
#include "chrome/KTSheetWindowContentView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

KTSheetWindowController::KTSheetWindowController(QWidget* transientParent)
    : QObject(nullptr)
    , m_window(new KTSheetWindow(transientParent))
{
    // Closing deletes the window and, as its child, this controller, so neither may be used after
    // the close has been carried out.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    // Lives as long as the window: deleted with it when it closes.
    setParent(m_window);
    connect(
        m_window, &KTSheetWindow::windowWillClose, this, &KTSheetWindowController::windowClosing);
    auto* layout = new QVBoxLayout(m_window->contentView());
    layout->setContentsMargins(0, 0, 0, 0);
}

KTSheetWindowController::KTSheetWindowController(
    QWidget* contentViewController, QWidget* transientParent)
    : KTSheetWindowController(transientParent)
{
    setMyContentViewController(contentViewController);
}

KTSheetWindowController::~KTSheetWindowController()
{
    // Only the pointer is dropped: the layout has made the content a descendant of the window,
    // which deletes it.
    m_myContentViewController = nullptr;
}

void KTSheetWindowController::setMyContentViewController(QWidget* controller)
{
    if (m_myContentViewController == controller)
        return;
    delete m_myContentViewController;
    m_myContentViewController = controller;
    if (!controller)
        return;
    controller->setAutoFillBackground(true);
    QPalette palette = controller->palette();
    palette.setColor(QPalette::Window, Qt::white);
    controller->setPalette(palette);
    controller->installEventFilter(this);
    // Named as its content, as screen readers announce the sheet.
    m_window->setWindowTitle(controller->windowTitle());
    connect(controller, &QWidget::windowTitleChanged, m_window, &QWidget::setWindowTitle);
    m_window->contentView()->layout()->addWidget(controller);
    controller->show();
}

void KTSheetWindowController::runModal(QSize size, QWidget* screenOf)
{
    QScreen* screen = screenOf ? screenOf->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->resize(size);
    if (screen)
        m_window->setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen->geometry()));
    m_window->show();
    m_window->bringToFront();
}

void KTSheetWindowController::close()
{
    m_window->close();
}

bool KTSheetWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The mask is a fixed region in the content's own coordinates, so it has to be rebuilt at each
    // new size; an old one would cut a larger widget off.
    if (watched == m_myContentViewController && event->type() == QEvent::Resize) {
        QPainterPath corners;
        corners.addRoundedRect(
            QRectF(m_myContentViewController->rect()), kContentCornerRadius, kContentCornerRadius);
        m_myContentViewController->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    }
    return QObject::eventFilter(watched, event);
}

void KTSheetWindowController::windowClosing()
{
    // Sent from the window's close event, while the window and content still exist.
    Q_EMIT windowWillClose();
}
