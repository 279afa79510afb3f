#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// Draws a window's edge and fill beneath its other views. It draws at every paint rather
// than from a kept image: a window-sized image would hold most of a megabyte for as long as
// the window lives, shown or not. Never hit: pointer events go through it to the views
// beneath and around it.
class BezelView : public QWidget
{
    Q_OBJECT

public:
    // Draws into a painter whose device is size big (in device-independent pixels).
    using Drawing = std::function<void(QPainter& painter, QSizeF size)>;

    explicit BezelView(QWidget* parent = nullptr);

    void setDrawing(Drawing drawing);
    // What it draws, as an image of its size at its device pixel ratio.
    QImage image() const;
    QWidget* hitTest(QPointF pointInParent) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing m_drawing;
};
