/*
 * Checks the colour picker from its swatches to its delegate: the boxes must be round and differ
 * in colour, and a click on the button inside a box must report that box's fill colour. A
 * recording delegate stands at the receiving end and keeps the calls in order. The picker is told
 * of it by plain pointer, so both live in the same test function.
 */
#include "preferences/ColorSelectViewController.h"
#include "preferences/ColorSelectViewControllerDelegate.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

class RecordingDelegate : public ColorSelectViewControllerDelegate
{
public:
    void colorSelectViewController(ColorSelectViewController* picker, const QColor& color) override
    {
        pickers.append(picker);
        colors.append(color);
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
        RecordingDelegate delegate;
        picker.setDelegate(&delegate);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const QList<QFrame*> boxes = picker.boxes();
        for (QFrame* box : boxes) {
            // Cleared before the click so that the one-element comparison catches a double report
            // as well as a wrong colour. The pickers are not cleared, hence last() below.
            delegate.colors.clear();
            QTest::mouseClick(box->findChild<QAbstractButton*>(), Qt::LeftButton);
            QCOMPARE(delegate.colors, QList<QColor> { ColorSelectViewController::fillColor(box) });
            QCOMPARE(delegate.pickers.last(), &picker);
        }
    }

    void aButtonOutsideTheBoxesReportsNothing()
    {
        ColorSelectViewController picker;
        RecordingDelegate delegate;
        picker.setDelegate(&delegate);
        auto* stray = new QPushButton(&picker);
        // The stray button is wired to the same slot as a swatch might be, but its parent is the
        // picker and not a box, so there is no colour to report.
        QObject::connect(
            stray, &QAbstractButton::clicked, &picker, &ColorSelectViewController::buttonClicked);
        stray->click();
        QVERIFY(delegate.colors.isEmpty());
        // Without a delegate a click is harmless.
        picker.setDelegate(nullptr);
        picker.boxes().constFirst()->findChild<QAbstractButton*>()->click();
    }
};

QTEST_MAIN(tst_ColorSelect)
#include "tst_colorselect.moc"
