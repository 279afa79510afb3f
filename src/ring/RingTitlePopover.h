#pragma once

#include <QWidget>

class QLabel;

// The small frameless window under a cell that shows its title, light with a thin light frame.
// It never takes the pointer or the focus, so hovering stays with the ring; any click
// elsewhere closes it.
class RingTitlePopover : public QWidget
{
    Q_OBJECT

public:
    explicit RingTitlePopover(const QString& title);
    ~RingTitlePopover() override;

    QString text() const;
    // Opens centred under the anchor rectangle (global coordinates, y down).
    void showBelow(const QRect& anchorGlobal);
    // Rounded only where a compositor shows the transparent corners as such.
    static bool roundCorners();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;
};
