#pragma once

#include <QWidget>

// The sheet's background: a white rounded panel filling the window.
class KTSheetWindowContentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 10.0;

    explicit KTSheetWindowContentView(QWidget* parent = nullptr);

    static QPainterPath outline(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
};
