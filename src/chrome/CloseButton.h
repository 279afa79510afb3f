#pragma once

#include "chrome/MouseSensitiveView.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

class QLabel;

// The round close button: a thin circle with a diagonal cross, drawn in the default colour
// and in the highlight colour while pressed. Pointer moves over it are not passed on.
class CloseButton : public MouseSensitiveView
{
    Q_OBJECT

public:
    static constexpr int kRingButtonSize = 30;
    // Where a ring's button stands: a square of kRingButtonSize at the centre of the ring.
    static QRect ringButtonFrame(QSize ring);
    // The greys the button is drawn in unless told otherwise: one third and two thirds
    // white. Qt's darkGray and lightGray are lighter and darker than these.
    static QColor darkGrey();
    static QColor lightGrey();

    explicit CloseButton(QWidget* parent = nullptr);
    explicit CloseButton(const QRect& frame, QWidget* parent = nullptr);
    ~CloseButton() override;

    void setIsHighlighted(bool highlighted) override;
    QColor defaultColor() const { return m_defaultColor; }
    void setDefaultColor(const QColor& color);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor& color);
    QColor strokeColor() const { return m_strokeColor; }
    // An invalid colour keeps the last image.
    void setStrokeColor(const QColor& color);
    QLabel* imageView() const { return m_imageView; }
    QImage image() const { return m_image; }

    // The button's drawing for a size and colour, apart from any widget.
    static QImage drawImage(QSize size, const QColor& strokeColor, qreal devicePixelRatio = 1.0);

protected:
    void mouseMoved(QMouseEvent* event) override;
    void mouseDragged(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUp();

    QColor m_defaultColor;
    QColor m_highlightColor;
    QColor m_strokeColor;
    QLabel* m_imageView = nullptr;
    QImage m_image;
};
