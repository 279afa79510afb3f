/*
 * Checks two Linux services. The screen frames must agree with what QGuiApplication reports, in
 * number, order and geometry. The input device check is pointed at temporary folders with plain
 * files named like event nodes, and must give the right reason for finding no usable touchpad.
 */
#include "platform/linux/InputDeviceAccessibility.h"
#include "platform/linux/QtScreens.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class tst_LinuxServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screensInQtOrder();
    void accessibilityReasons();
    void unreadableDeviceNamesTheInputGroup();
};

void tst_LinuxServices::screensInQtOrder()
{
    QtScreens screens;
    const QList<QScreen*> qtScreens = QGuiApplication::screens();
    QCOMPARE(screens.frames().size(), qtScreens.size());
    for (int i = 0; i < qtScreens.size(); ++i)
        QCOMPARE(screens.frames().at(i), qtScreens.at(i)->geometry());
    QCOMPARE(screens.mainFrame(), QGuiApplication::primaryScreen()->geometry());
    QVERIFY(!screens.mainFrame().isEmpty());
}

void tst_LinuxServices::accessibilityReasons()
{
    QTemporaryDir dir;
    QString reason;
    QVERIFY(!InputDeviceAccessibility(dir.filePath(QStringLiteral("missing"))).isTrusted(&reason));
    QVERIFY(reason.contains(QStringLiteral("does not exist")));

    // An event node that is no input device is no touchpad.
    QFile notADevice(dir.filePath(QStringLiteral("event0")));
    // Opening for writing creates the file; it stays empty.
    QVERIFY(notADevice.open(QIODevice::WriteOnly));
    notADevice.close();
    // Cleared so that the text checked next can only come from the second call.
    reason.clear();
    QVERIFY(!InputDeviceAccessibility(dir.path()).isTrusted(&reason));
    QVERIFY(reason.contains(QStringLiteral("no touchpad found")));
    QCOMPARE(InputDeviceAccessibility(dir.path()).touchpadAccess(),
        Accessibility::TouchpadAccess::NoTouchpad);
}

void tst_LinuxServices::unreadableDeviceNamesTheInputGroup()
{
    // Root is not bound by file permissions, so the refusal this test needs would not happen.
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("event3"));
    QFile file(node);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty permission set means mode 0, so even the owner cannot open the file for reading.
    QVERIFY(file.setPermissions({}));
    QString reason;
    QVERIFY(!InputDeviceAccessibility(dir.path()).isTrusted(&reason));
    // The reason has to name the exact node as well as the group, so the user can tell which
    // device is meant.
    QVERIFY(reason.contains(node));
    QVERIFY(reason.contains(QStringLiteral("\"input\" group")));
    QCOMPARE(InputDeviceAccessibility(dir.path()).touchpadAccess(),
        Accessibility::TouchpadAccess::NotPermitted);
}

QTEST_MAIN(tst_LinuxServices)
#include "tst_linuxservices.moc"
