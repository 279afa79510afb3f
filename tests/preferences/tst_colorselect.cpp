#include "preferences/ColorSelectViewController.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// The colours a picker reports, and which picker reported each.
class ChoiceRecorder : public QObject
{
public:
    explicit ChoiceRecorder(ColorSelectViewController& picker)
    {
        connect(&picker, &ColorSelectViewController::colorSelected, this, [this](const QColor& c) {
            pickers.append(qobject_cast<ColorSelectViewController*>(sender()));
            colors.append(c);
        });
    }
    QList<ColorSelectViewController*> pickers;
    QList<QColor> colors;
};

} // namespace

class tst_ColorSelect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paletteHasDistinctRoundSwatches()
    {
        ColorSelectViewController picker;
        const QList<QFrame*> boxes = picker.boxes();
        QVERIFY(boxes.size() >= 6);
        // A set drops duplicates, so the equal sizes checked after the loop prove that no two
        // boxes share a colour.
        QSet<QRgb> colours;
        for (QFrame* box : boxes) {
            const QColor fill = ColorSelectViewController::fillColor(box);
            QVERIFY(fill.isValid());
            colours.insert(fill.rgba());
            // A radius of half the width turns a square box into a circle: a width of 24 would
            // need 12px.
            QVERIFY(box->styleSheet().contains(
                QStringLiteral("border-radius: %1px").arg(box->minimumWidth() / 2)));
            QCOMPARE(
                box->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly).size(),
                1);
        }
        QCOMPARE(colours.size(), boxes.size());
        QVERIFY(colours.contains(QColor(Qt::white).rgba()));
    }

    void eachSwatchReportsExactlyItsColour()
    {
        ColorSelectViewController picker;
        ChoiceRecorder choices(picker);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const QList<QFrame*> boxes = picker.boxes();
        for (QFrame* box : boxes) {
            choices.colors.clear();
            QTest::mouseClick(box->findChild<QAbstractButton*>(), Qt::LeftButton);
            QCOMPARE(choices.colors, QList<QColor> { ColorSelectViewController::fillColor(box) });
            QCOMPARE(choices.pickers.last(), &picker);
        }
    }

    void aButtonOutsideTheBoxesReportsNothing()
    {
        ColorSelectViewController picker;
        ChoiceRecorder choices(picker);
        auto* stray = new QPushButton(&picker);
        QObject::connect(
            stray, &QAbstractButton::clicked, &picker, &ColorSelectViewController::buttonClicked);
        stray->click();
        QVERIFY(choices.colors.isEmpty());
        // With nobody listening a click is harmless.
        ColorSelectViewController alone;
        alone.boxes().constFirst()->findChild<QAbstractButton*>()->click();
    }
};

QTEST_MAIN(tst_ColorSelect)
#include "tst_colorselect.moc"
