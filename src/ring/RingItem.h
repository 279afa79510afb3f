#pragma once

#include "ring/RingItemLayout.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <memory>

class RingTitlePopover;

// One cell of the ring: icon, optional in-cell title band, the running dot under the cell,
// a selection frame and a title popover. It handles no pointer events of its own; the ring
// view decides everything and only switches what the cell shows.
//
// frame() is in the parent's coordinates with y upwards, as the ring's geometry computes it.
// The widget itself is a little larger than the frame so that the selection frame and the
// dot, which lie outside the cell, can be painted.
class RingItem : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRectF kInitialFrame { 0, 0, 48, 48 };

    RingItem(const QImage& image, const QString& title, QWidget* parent = nullptr);
    explicit RingItem(const QRectF& frame = kInitialFrame, QWidget* parent = nullptr);
    ~RingItem() override;

    QRectF frame() const { return m_frame; }
    // Moves the cell at once; a frame animation under way no longer moves it.
    void setFrame(const QRectF& frame);
    // Frame animations, driven by the ring view for all its cells at once: the animation
    // runs from the present frame to the target as progress goes from 0 to 1.
    void beginFrameAnimation(const QRectF& target);
    void setFrameAnimationProgress(double progress);
    bool isAnimatingFrame() const { return m_animatingFrame; }
    // Where the cell ends when its animation has run.
    QRectF targetFrame() const { return m_targetFrame; }

    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool alwaysShowTitle() const { return m_alwaysShowTitle; }
    void setAlwaysShowTitle(bool alwaysShowTitle);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QString title() const { return m_title; }
    // A null string drops the popover.
    void setTitle(const QString& title);
    QColor highlightColor() const { return m_highlightColor; }
    // An invalid colour leaves the dot and the title as they are.
    void setHighlightColor(const QColor& color);
    // Made on first use: most cells never show their title, and each popover is a window.
    RingTitlePopover* titlePopover() const;

    void showTitle();
    void closeTitle();
    bool titleVisible() const;

    // The in-cell title's font: the base font with its size set in the device's pixels.
    static QFont titleFont(const QFont& base, double pixels, const QPaintDevice& device);

    // What the cell's parts currently show, for its owner and for tests.
    RingItemLayout layout() const;
    double selectionOpacity() const { return m_selectionOpacity; }
    QColor dotColor() const { return m_dotColor; }
    QColor titleColor() const { return m_titleColor; }
    bool dotVisible() const { return m_highlighted; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyGeometry();

    bool m_highlighted = false;
    bool m_selected = false;
    bool m_alwaysShowTitle = false;
    QImage m_image;
    QString m_title;
    QColor m_highlightColor;
    QColor m_dotColor;
    QColor m_titleColor;
    double m_selectionOpacity = 1.0;
    QRectF m_frame;
    QRectF m_startFrame;
    QRectF m_targetFrame;
    bool m_animatingFrame = false;
    mutable std::unique_ptr<RingTitlePopover> m_titlePopover;
    // The icon scaled for the present content box, so that repaints only copy it.
    QImage m_scaledImage;
};
