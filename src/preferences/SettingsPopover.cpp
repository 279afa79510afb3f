/*
 * Implements a frameless popup that holds one content widget and places itself beside an anchor.
 * setContentWidget() swaps the content by way of takeContentWidget(), and showRelativeTo() sizes,
 * places and shows the window. Hiding ends in hideEvent(), which emits closed(), so that signal is
 * the place for an owner to tidy up.
 */
#include "preferences/SettingsPopover.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kGap = 4;
}

SettingsPopover::SettingsPopover(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    setObjectName(QStringLiteral("SettingsPopover"));
    setAutoFillBackground(true);
}

void SettingsPopover::setContentWidget(QWidget* content)
{
    delete takeContentWidget();
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        layout()->addWidget(m_content);
        m_content->show();
    }
    adjustSize();
}

// The content comes back without a parent, so the caller must delete it or give it a new one; null
// when none was set.
QWidget* SettingsPopover::takeContentWidget()
{
    QWidget* content = m_content;
    m_content = nullptr;
    if (content) {
        layout()->removeWidget(content);
        content->setParent(nullptr);
    }
    return content;
}

void SettingsPopover::showRelativeTo(QWidget* anchor)
{
    adjustSize();
    QPoint topLeft;
    if (anchor) {
        const QPoint rightCentre
            = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2));
        topLeft = QPoint(rightCentre.x() + kGap, rightCentre.y() - height() / 2);
        if (const QScreen* screen = anchor->screen()) {
            const QRect area = screen->availableGeometry();
            // Holds the popover within the available height: for an area from 0 to 1039 and a
            // height of 200, the top stays between 0 and 839. The inner qMax keeps the upper bound
            // from dropping below the lower one when the popover is taller than the area.
            topLeft.setY(
                qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - height())));
        }
    }
    move(topLeft);
    show();
    raise();
}

void SettingsPopover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT closed();
}

// A popup has no window-manager frame, so it draws its own edge. Painted rather than styled:
// callers name their popovers, and a style sheet selecting a name would then miss.
void SettingsPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
