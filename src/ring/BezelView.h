#pragma once

#include <QImage>
#include <QWidget>

// Shows the ring window's edge-and-fill image. Never hit: pointer events go through it to
// the views beneath and around it.
class BezelView : public QWidget
{
    Q_OBJECT

public:
    explicit BezelView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QWidget* hitTest(QPointF pointInParent) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
