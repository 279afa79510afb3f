/*
 * Shows a title in a tooltip-style window placed beside an anchor rectangle. The constructor
 * builds the label and fixes its look; showBelow then sizes, places and shows the window. While
 * shown, the popover filters the events of the whole application so that a mouse press anywhere
 * hides it, and hiding takes the filter off again. Painting asks the compositor state afresh, so
 * the corner shape follows it from one repaint to the next.
 */
#include "ring/RingTitlePopover.h"

#include "platform/CompositorWatch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int kLabelPadding = 5;
constexpr int kGapBelowAnchor = 10; // clears the running dot under the cell
constexpr double kCornerRadius = 5.0;
constexpr double kFontPointSize = 13.0;
const QColor kFill = QColor::fromRgbF(0.97, 0.97, 0.97);
const QColor kFrame = QColor::fromRgbF(0.78, 0.78, 0.78);
} // namespace

RingTitlePopover::RingTitlePopover(const QString& title)
    : QWidget(nullptr,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
            | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    m_label = new QLabel(title, this);
    m_label->setEnabled(false);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = QApplication::font();
    font.setPointSizeF(kFontPointSize);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    // The label is disabled, so it is drawn from the Disabled group, which is normally greyed;
    // setting the colour in all three groups keeps the text black.
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::WindowText, Qt::black);
    m_label->setPalette(palette);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kLabelPadding, 0, kLabelPadding, 0);
    layout->addWidget(m_label);
    adjustSize();
}

RingTitlePopover::~RingTitlePopover()
{
    // Destroyed while shown, the popover gets no hide event of its own.
    if (qApp)
        qApp->removeEventFilter(this);
}

QString RingTitlePopover::text() const
{
    return m_label->text();
}

void RingTitlePopover::showBelow(const QRect& anchorGlobal)
{
    adjustSize();
    // Centres on the anchor: with its centre at x 400, a popover 60 wide starts at 370. This needs
    // the final width, hence adjustSize first.
    QPoint topLeft(
        anchorGlobal.center().x() - width() / 2, anchorGlobal.bottom() + kGapBelowAnchor);
    if (QScreen* screen = QGuiApplication::screenAt(anchorGlobal.center())) {
        const QRect available = screen->availableGeometry();
        topLeft.setX(qBound(available.left(), topLeft.x(), available.right() - width()));
        // With no room below, the popover flips above the anchor at the same distance.
        if (topLeft.y() + height() > available.bottom())
            topLeft.setY(anchorGlobal.top() - kGapBelowAnchor - height());
    }
    move(topLeft);
    show();
}

bool RingTitlePopover::eventFilter(QObject* watched, QEvent* event)
{
    // Transient: the popover takes no clicks, so any press is outside of it.
    if (event->type() == QEvent::MouseButtonPress)
        hide();
    // The base class answers false, so the press that hides the popover still reaches its
    // receiver.
    return QWidget::eventFilter(watched, event);
}

void RingTitlePopover::showEvent(QShowEvent* event)
{
    // Qt keeps a filter installed twice as one entry, so a repeated show event still needs one
    // removal.
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void RingTitlePopover::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool RingTitlePopover::roundCorners()
{
    return CompositorWatch::instance()->isCompositing();
}

void RingTitlePopover::paintEvent(QPaintEvent*)
{
    // Without a compositor what is left transparent shows black: the corners stay square.
    const bool round = roundCorners();
    const double radius = round ? kCornerRadius : 0.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode overwrites the pixels, alpha included; blending a transparent colour over them
    // would change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), round ? QColor(Qt::transparent) : kFill);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(kFrame, 1.0));
    painter.setBrush(kFill);
    // The half-pixel inset puts the centre of the 1 pixel pen at 0.5, so the frame fills the
    // outermost pixel row instead of being cut in half by the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
