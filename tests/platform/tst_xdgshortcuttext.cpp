#include "foundation/VirtualKeys.h"
#include "platform/linux/XdgShortcutText.h"

#include <QTest>

class XdgShortcutTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spellsTheCombination_data()
    {
        QTest::addColumn<qint64>("key");
        QTest::addColumn<quint64>("modifiers");
        QTest::addColumn<QString>("text");
        using namespace ModifierFlag;
        QTest::newRow("Ctrl+Alt+Space") << kVK_Space << (Ctrl | Alt) << "CTRL+ALT+space";
        QTest::newRow("all four, in the format's order")
            << kVK_ANSI_A << (Super | Ctrl | Alt | Shift) << "SHIFT+CTRL+ALT+LOGO+a";
        QTest::newRow("Super+Return") << kVK_Return << Super << "LOGO+Return";
        QTest::newRow("a bare function key") << kVK_F1 << quint64(0) << "F1";
        QTest::newRow("no key") << qint64(-1) << Ctrl << "";
    }

    void spellsTheCombination()
    {
        QFETCH(qint64, key);
        QFETCH(quint64, modifiers);
        QFETCH(QString, text);
        QCOMPARE(XdgShortcutText::of(KeyCombo { key, modifiers }), text);
    }
};

QTEST_GUILESS_MAIN(XdgShortcutTextTest)
#include "tst_xdgshortcuttext.moc"
