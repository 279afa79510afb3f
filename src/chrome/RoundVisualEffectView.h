#pragma once

#include <QColor>
#include <QWidget>

// A round backdrop for controls: its fill shows only inside the circle inset one pixel from
// its bounds, and a white circle is drawn round the full bounds.
class RoundVisualEffectView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kClipInset = 1.0;
    static constexpr double kEdgeWidth = 1.0;

    explicit RoundVisualEffectView(QWidget* parent = nullptr);

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fillColor = QColor::fromRgbF(1, 1, 1, 0.6);
};
