#pragma once

#include <QFrame>
#include <QImage>

// Shows an item's image and takes a dropped one (see DroppedImage). A refused drop leaves
// the image as it was and reports why; the drag shows as not accepted over the well when it
// cannot carry an image at all.
class ImageWell : public QFrame
{
    Q_OBJECT

public:
    explicit ImageWell(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);

Q_SIGNALS:
    void imageDropped();
    void imageRefused(const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage m_image;
};
