/*
 * Checks the conversion of a device-pixel position into a device-independent one. The data
 * function lays out screens by hand, each a device-independent frame with its scale, and the test
 * passes them in with the point, so no display is needed.
 */
#include "platform/linux/DevicePixelMapping.h"

#include <QTest>

using Screens = QList<DevicePixelMapping::Screen>;
Q_DECLARE_METATYPE(Screens)

class tst_DevicePixelMapping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toLogical_data()
    {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QPoint>("devicePixels");
        QTest::addColumn<QPoint>("logical");

        const Screens plain { { QRect(0, 0, 1280, 800), 1.0 } };
        // Xft.dpi 192 on a 1280 x 800 screen: Qt sees 640 x 400.
        const Screens doubled { { QRect(0, 0, 640, 400), 2.0 } };
        // A laptop panel at 2 left of an ordinary monitor: the monitor starts where the
        // panel's device pixels end, and so does its device-independent frame.
        const Screens mixed { { QRect(0, 0, 1280, 800), 2.0 },
            { QRect(2560, 0, 1920, 1080), 1.0 } };
        // An ordinary monitor left of a panel at 2.
        const Screens mixedOtherWay { { QRect(0, 0, 1920, 1080), 1.0 },
            { QRect(1920, 0, 1280, 800), 2.0 } };
        // 1280 x 800 divided by 1.5, with the fractions dropped.
        const Screens fractional { { QRect(0, 0, 853, 533), 1.5 } };

        QTest::newRow("no scaling") << plain << QPoint(600, 400) << QPoint(600, 400);
        QTest::newRow("Xft.dpi 192") << doubled << QPoint(600, 400) << QPoint(300, 200);
        // 1279 / 2 is 639.5 and must round down: 640 would lie outside the frame, whose last
        // column is 639.
        QTest::newRow("bottom-right pixel") << doubled << QPoint(1279, 799) << QPoint(639, 399);
        QTest::newRow("scaled panel first, on the panel")
            << mixed << QPoint(1000, 600) << QPoint(500, 300);
        QTest::newRow("scaled panel first, on the monitor")
            << mixed << QPoint(2600, 100) << QPoint(2600, 100);
        QTest::newRow("scaled panel second, on the monitor")
            << mixedOtherWay << QPoint(1000, 600) << QPoint(1000, 600);
        // Only the distance from the screen's origin is scaled: 1000 / 2 and 500 / 2, added to
        // 1920 and 0.
        QTest::newRow("scaled panel second, on the panel")
            << mixedOtherWay << QPoint(1920 + 1000, 500) << QPoint(1920 + 500, 250);
        QTest::newRow("QT_SCALE_FACTOR 1.5") << fractional << QPoint(600, 400) << QPoint(400, 266);
        // The panel covers device rows 0 to 1599, so this point lies below it. Its scale still
        // applies: (3000 - 1920) / 2 is 540 and 2000 / 2 is 1000.
        QTest::newRow("off every screen: the nearest one's scale")
            << mixedOtherWay << QPoint(3000, 2000) << QPoint(1920 + 540, 1000);
        QTest::newRow("no screens") << Screens {} << QPoint(600, 400) << QPoint(600, 400);
    }
    void toLogical()
    {
        QFETCH(Screens, screens);
        QFETCH(QPoint, devicePixels);
        QFETCH(QPoint, logical);
        QCOMPARE(DevicePixelMapping::toLogical(devicePixels, screens), logical);
    }
};

QTEST_GUILESS_MAIN(tst_DevicePixelMapping)
#include "tst_devicepixelmapping.moc"
