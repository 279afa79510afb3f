/*
 * Checks that a posted notification reaches the handlers registered for its name and, where one
 * was given, its sender. Each observer belongs to a QObject: destroying that owner ends the
 * registration, even in the middle of a post. Results are compared straight after post with no
 * event loop running, so delivery has to be synchronous.
 */
#include "foundation/NotificationCenter.h"

#include <QTest>

class tst_NotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversByNameAndSender();
    void forgetsDestroyedOwners();
    void handlerMayRemoveOthers();
};

void tst_NotificationCenter::deliversByNameAndSender()
{
    NotificationCenter center;
    QObject owner, sender, other;
    QStringList seen;
    center.addObserver(&owner, QStringLiteral("A"), [&](const Notification& n) {
        seen << n.name + n.userInfo.value(QStringLiteral("k")).toString();
    });
    center.addObserver(&owner, QStringLiteral("B"), &sender,
                       [&](const Notification& n) { seen << n.name; });
    // The first observer named no sender, so a post from `other` reaches it and adds "A1". The
    // second accepts `sender` alone, so one of the two "B" posts counts.
    center.post(QStringLiteral("A"), &other, { { QStringLiteral("k"), QStringLiteral("1") } });
    center.post(QStringLiteral("B"), &other);
    center.post(QStringLiteral("B"), &sender);
    center.post(QStringLiteral("C"), &sender);
    QCOMPARE(seen, QStringList({ QStringLiteral("A1"), QStringLiteral("B") }));
    center.removeObserver(&owner, QStringLiteral("A"));
    center.post(QStringLiteral("A"));
    QCOMPARE(seen.size(), 2);
}

void tst_NotificationCenter::forgetsDestroyedOwners()
{
    NotificationCenter center;
    int calls = 0;
    {
        QObject owner;
        center.addObserver(&owner, QStringLiteral("A"), [&](const Notification&) { ++calls; });
        center.post(QStringLiteral("A"));
    }
    center.post(QStringLiteral("A"));
    QCOMPARE(calls, 1);
    QCOMPARE(center.observerCount(), 0);
}

void tst_NotificationCenter::handlerMayRemoveOthers()
{
    NotificationCenter center;
    auto* second = new QObject;
    QObject first;
    int secondCalls = 0;
    center.addObserver(&first, QStringLiteral("A"), [&](const Notification&) { delete second; });
    center.addObserver(second, QStringLiteral("A"), [&](const Notification&) { ++secondCalls; });
    // Relies on delivery in order of registration: the first handler deletes the second owner
    // before its turn. One post only, as another would delete it twice.
    center.post(QStringLiteral("A"));
    QCOMPARE(secondCalls, 0);
}

QTEST_GUILESS_MAIN(tst_NotificationCenter)
#include "tst_notificationcenter.moc"
