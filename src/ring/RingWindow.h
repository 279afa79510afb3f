#pragma once

#include <QColor>
#include <QWidget>

class BezelView;
class QPainter;

// The borderless, round window a ring is shown in: a popup the window manager leaves alone,
// above ordinary windows and on every desktop, able to take the keyboard focus. It draws the
// disc (tinted fill and a thin white edge); the controllers put the ring view and the close
// button on top of it as children.
//
// X11 offers no blur behind a window, so backgroundBlurred is false and the fill alone draws
// the disc. With a compositing manager the window has per-pixel alpha and a soft edge; without
// one it is cut round (through the platform's WindowShape where there is one, else a widget
// mask), so that it is never a black square. It follows the compositor starting and stopping.
class RingWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRect kInitialContentRect { 200, 200, 400, 400 };
    static constexpr double kStrokeInset = 1.5;
    static constexpr double kStrokeWidth = 1.0;
    static constexpr double kMaskInset = 2.0;
    // With a compositor the disc lies this far in, leaving room for its shadow.
    static constexpr double kShadowInset = 5.0;
    // The round cut without a compositor lies this many pixels inside the frame.
    static constexpr int kShapeInset = 1;

    RingWindow();
    ~RingWindow() override;

    bool backgroundBlurred() const { return m_backgroundBlurred; }
    void setBackgroundBlurred(bool blurred) { m_backgroundBlurred = blurred; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);
    // Always none here: there is no visual-effect view.
    QWidget* blurView() const { return nullptr; }
    BezelView* strokeView() const { return m_strokeView; }

    // Sets how the edge and fill are drawn (and the shape, without a compositor) for the
    // current size and tint. Also run on every resize.
    void updateMask();

    bool compositingActive() const { return m_compositingActive; }
    void setCompositingActive(bool active);

    // The colour rules, apart from any widget.
    static bool isWhite(const QColor& color);
    static bool isBlack(const QColor& color);
    static QColor fillColor(const QColor& tint, bool backgroundBlurred);
    // The tint as stored: without a blur view a non-white tint is darkened by 0.2 brightness.
    static QColor storedTint(const QColor& tint, bool hasBlurView);
    // Draws the edge and fill of a window of the given size over a clear background. A window
    // cut by a mask has its corners painted in the edge colour, so the hard cut never shows
    // dark seams; one with per-pixel alpha gets an anti-aliased edge over a soft shadow.
    static void paintStroke(QPainter& painter, QSizeF size, const QColor& tint,
        bool backgroundBlurred, bool forMask = false);

    // Puts the window on the screen and takes it off. The first showing goes through the
    // toolkit; after it, where the platform maps windows itself (WindowMapping), the window
    // stays shown to the toolkit and only goes on and off the display, which spares the
    // toolkit's waits for the display at every showing and hiding. show() and hide() still
    // work; children added while the window is off the display must be shown explicitly.
    // Where the platform shows the ring on a surface of the compositor's own
    // (OverlaySurfaces, in a Wayland session), the window is shown to the toolkit but never
    // on its display, and the surface comes and goes instead.
    void putOnScreen();
    void takeOffScreen();
    bool isOnScreen() const;
    // The whole window's opacity, for fades; seen only where a compositor runs.
    void setOpacity(double opacity);

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static void paintShadow(QPainter& painter, const QRectF& disc);
    void updateShape();

    bool m_backgroundBlurred = false;
    QColor m_tintColor;
    BezelView* m_strokeView = nullptr;
    bool m_compositingActive = false;
    bool m_offScreen = false;
    // What the display was last told of the outline; a null rectangle is no cut.
    bool m_shapeSent = false;
    QRect m_sentShape;
};
