#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QFrame;

namespace Ui {
class ColorSelectViewController;
}

// The tint picker: a palette of round swatches, each reporting its colour when clicked. The
// palette lives in the interface file; a swatch is a box with a "fillColor" holding a button.
class ColorSelectViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ColorSelectViewController(QWidget* parent = nullptr);
    ~ColorSelectViewController() override;

    // The palette's boxes in the order they were laid out.
    QList<QFrame*> boxes() const;
    static QColor fillColor(const QFrame* box);

public Q_SLOTS:
    void buttonClicked();

Q_SIGNALS:
    // Once per click of a swatch: the colour the user chose.
    void colorSelected(const QColor& color);

private:
    void awakeFromNib();
    void reportColorOfBoxHolding(QObject* sender);

    std::unique_ptr<Ui::ColorSelectViewController> m_ui;
};
