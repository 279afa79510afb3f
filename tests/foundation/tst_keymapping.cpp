#include "foundation/KeyMapping.h"
#include "foundation/VirtualKeys.h"

#include <QTest>

class tst_KeyMapping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromQt_data();
    void fromQt();
    void unknownKeys();
    void backToQt();
};

void tst_KeyMapping::fromQt_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<qint64>("keyCode");
    QTest::addColumn<quint64>("flags");
    using M = Qt::KeyboardModifiers;
    QTest::newRow("Ctrl is Command")
        << int(Qt::Key_A) << M(Qt::ControlModifier) << kVK_ANSI_A << ModifierFlag::Ctrl;
    QTest::newRow("Meta is Control")
        << int(Qt::Key_Z) << M(Qt::MetaModifier) << kVK_ANSI_Z << ModifierFlag::Super;
    QTest::newRow("Alt is Option")
        << int(Qt::Key_Q) << M(Qt::AltModifier) << kVK_ANSI_Q << ModifierFlag::Alt;
    QTest::newRow("all four") << int(Qt::Key_Space)
                              << M(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier
                                     | Qt::ShiftModifier)
                              << kVK_Space
                              << (ModifierFlag::Ctrl | ModifierFlag::Super | ModifierFlag::Alt
                                     | ModifierFlag::Shift);
    QTest::newRow("shifted digit is its key")
        << int(Qt::Key_Exclam) << M(Qt::ShiftModifier) << kVK_ANSI_1 << ModifierFlag::Shift;
    QTest::newRow("shifted slash")
        << int(Qt::Key_Question) << M(Qt::ShiftModifier) << kVK_ANSI_Slash << ModifierFlag::Shift;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << M(Qt::ShiftModifier) << kVK_Tab
                             << ModifierFlag::Shift;
    QTest::newRow("return") << int(Qt::Key_Return) << M() << kVK_Return << quint64(0);
    QTest::newRow("escape") << int(Qt::Key_Escape) << M() << kVK_Escape << quint64(0);
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << M() << kVK_Delete << quint64(0);
    QTest::newRow("delete") << int(Qt::Key_Delete) << M() << kVK_ForwardDelete << quint64(0);
    QTest::newRow("left") << int(Qt::Key_Left) << M() << kVK_LeftArrow << quint64(0);
    QTest::newRow("up") << int(Qt::Key_Up) << M() << kVK_UpArrow << quint64(0);
    QTest::newRow("F1") << int(Qt::Key_F1) << M() << kVK_F1 << quint64(0);
    QTest::newRow("F19") << int(Qt::Key_F19) << M() << kVK_F19 << quint64(0);
    QTest::newRow("keypad 7") << int(Qt::Key_7) << M(Qt::KeypadModifier) << kVK_ANSI_Keypad7
                              << quint64(0);
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << M(Qt::KeypadModifier)
                                 << kVK_ANSI_KeypadPlus << quint64(0);
    QTest::newRow("enter") << int(Qt::Key_Enter) << M(Qt::KeypadModifier) << kVK_ANSI_KeypadEnter
                           << quint64(0);
    QTest::newRow("keypad arrow stays arrow")
        << int(Qt::Key_Left) << M(Qt::KeypadModifier) << kVK_LeftArrow << quint64(0);
    QTest::newRow("lone modifier has no key")
        << int(Qt::Key_Control) << M(Qt::ControlModifier) << qint64(-1) << ModifierFlag::Ctrl;
}

void tst_KeyMapping::fromQt()
{
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(qint64, keyCode);
    QFETCH(quint64, flags);
    const auto combo = KeyMapping::comboForQt(qtKey, modifiers);
    QVERIFY(combo);
    QCOMPARE(combo->keyCode, keyCode);
    QCOMPARE(combo->modifierFlags, flags);
}

void tst_KeyMapping::unknownKeys()
{
    QVERIFY(!KeyMapping::comboForQt(Qt::Key_unknown, Qt::NoModifier));
    QVERIFY(!KeyMapping::comboForQt(Qt::Key_Adiaeresis, Qt::NoModifier));
    QVERIFY(!KeyMapping::qtKeyForKeyCode(0x34)); // no key there
    QVERIFY(!KeyMapping::qtCombinationFor(KeyCombo { -1, ModifierFlag::Ctrl }));
}

// Every code with a Qt key maps back to itself with the same modifiers.
void tst_KeyMapping::backToQt()
{
    const quint64 flags = ModifierFlag::Ctrl | ModifierFlag::Shift;
    int mapped = 0;
    for (qint64 code = 0; code < 0x80; ++code) {
        const auto qt = KeyMapping::qtCombinationFor(KeyCombo { code, flags });
        if (!qt)
            continue;
        ++mapped;
        const auto combo = KeyMapping::comboForQt(qt->key(), qt->keyboardModifiers());
        QVERIFY2(combo, qPrintable(QString::number(code)));
        // Modifier keys themselves come back as a combination without a key.
        if (combo->hasKey())
            QCOMPARE(combo->keyCode, code);
        QCOMPARE(combo->modifierFlags, flags);
    }
    QVERIFY(mapped > 100);
    QCOMPARE(
        KeyMapping::qtCombinationFor(KeyCombo { kVK_ANSI_C, ModifierFlag::Ctrl })->toCombined(),
        QKeyCombination(Qt::ControlModifier, Qt::Key_C).toCombined());
}

// No GUI application is needed. The moc file is included because the Q_OBJECT class is declared in
// this source file.
QTEST_GUILESS_MAIN(tst_KeyMapping)
#include "tst_keymapping.moc"
