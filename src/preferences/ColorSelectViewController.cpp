#include "preferences/ColorSelectViewController.h"

#include "ui_ColorSelectViewController.h"

#include <QAbstractButton>
#include <QFrame>

namespace {
const char* const kFillColor = "fillColor";
}

ColorSelectViewController::ColorSelectViewController(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ColorSelectViewController>())
{
    m_ui->setupUi(this);
    awakeFromNib();
}

ColorSelectViewController::~ColorSelectViewController() = default;

QList<QFrame*> ColorSelectViewController::boxes() const
{
    QList<QFrame*> result;
    for (QObject* child : children()) {
        auto* box = qobject_cast<QFrame*>(child);
        // Labels are QFrames too, so the cast is not enough; the property marks a swatch.
        if (box && box->property(kFillColor).isValid())
            result.append(box);
    }
    return result;
}

QColor ColorSelectViewController::fillColor(const QFrame* box)
{
    return box->property(kFillColor).value<QColor>();
}

void ColorSelectViewController::awakeFromNib()
{
    for (QFrame* box : boxes()) {
        // Half the width rounds a square box into a circle: a minimum width of 24 gives a radius
        // of 12.
        const int radius = box->minimumWidth() / 2;
        // The object name limits the fill to this box, so each swatch needs a name.
        box->setStyleSheet(
            QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid lightgray;"
                           " border-radius: %3px; }"
                           "QPushButton { background: transparent; border: none; }"
                           "QPushButton:focus { border: 2px solid palette(highlight);"
                           " border-radius: %3px; }")
                .arg(box->objectName(), fillColor(box).name(), QString::number(radius)));
        for (QAbstractButton* button :
            box->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            button->setCursor(Qt::PointingHandCursor);
            connect(
                button, &QAbstractButton::clicked, this, &ColorSelectViewController::buttonClicked);
        }
    }
}

void ColorSelectViewController::buttonClicked()
{
    // sender() is null when the slot is called directly rather than by a signal; nothing is
    // reported then.
    reportColorOfBoxHolding(sender());
}

void ColorSelectViewController::reportColorOfBoxHolding(QObject* sender)
{
    if (!sender)
        return;
    for (QFrame* box : boxes()) {
        if (sender->parent() == box) {
            Q_EMIT colorSelected(fillColor(box));
            return;
        }
    }
}
