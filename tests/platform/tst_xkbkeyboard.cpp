#include "platform/linux/wayland/XkbKeyboard.h"

#include <QTest>

#include <linux/input-event-codes.h>
#include <memory>
#include <xkbcommon/xkbcommon.h>

// Keys as the ring hears them from a Wayland keyboard: the compositor's key map in its text
// form, evdev codes in, Qt's names out.
class TestXkbKeyboard : public QObject
{
    Q_OBJECT

private:
    // What a compositor sends: a key map in XKB's text format.
    static QByteArray keymapText(const char* layout)
    {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names { nullptr, nullptr, layout, nullptr, nullptr };
        xkb_keymap* keymap
            = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        QByteArray text;
        if (keymap) {
            char* string = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
            text = QByteArray(string, qsizetype(std::strlen(string) + 1)); // with its NUL
            std::free(string);
            xkb_keymap_unref(keymap);
        }
        xkb_context_unref(context);
        return text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (keymapText("us").isEmpty())
            QSKIP("no XKB data (xkb-data)");
    }

    void keys_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Escape") << QByteArray("us") << quint32(KEY_ESC) << int(Qt::Key_Escape)
                                << "";
        QTest::newRow("Return") << QByteArray("us") << quint32(KEY_ENTER) << int(Qt::Key_Return)
                                << "";
        QTest::newRow("keypad Enter")
            << QByteArray("us") << quint32(KEY_KPENTER) << int(Qt::Key_Enter) << "";
        QTest::newRow("arrow") << QByteArray("us") << quint32(KEY_LEFT) << int(Qt::Key_Left) << "";
        QTest::newRow("letter") << QByteArray("us") << quint32(KEY_A) << int(Qt::Key_A) << "a";
        QTest::newRow("digit") << QByteArray("us") << quint32(KEY_3) << int(Qt::Key_3) << "3";
        // Swift mode types letters as the layout places them.
        QTest::newRow("layout's letter")
            << QByteArray("fr") << quint32(KEY_Q) << int(Qt::Key_A) << "a";
        QTest::newRow("accented") << QByteArray("fr") << quint32(KEY_2) << int(0xc9) << "é";
    }

    void keys()
    {
        QFETCH(QByteArray, layout);
        QFETCH(quint32, code);
        QFETCH(int, key);
        QFETCH(QString, text);
        XkbKeyboard keyboard;
        QVERIFY(keyboard.setKeymap(keymapText(layout.constData())));
        const XkbKeyboard::Key translated = keyboard.translate(code);
        QCOMPARE(translated.key, key);
        QCOMPARE(translated.text, text);
        QCOMPARE(translated.modifiers, Qt::NoModifier);
    }

    void modifiersFromTheCompositor()
    {
        XkbKeyboard keyboard;
        QVERIFY(keyboard.setKeymap(keymapText("us")));
        // Shift is the first modifier of every XKB key map, Control the third.
        keyboard.updateModifiers(1u << 0, 0, 0, 0);
        const XkbKeyboard::Key shifted = keyboard.translate(KEY_A);
        QCOMPARE(shifted.text, QStringLiteral("A"));
        QCOMPARE(shifted.modifiers, Qt::ShiftModifier);
        keyboard.updateModifiers(1u << 2, 0, 0, 0);
        const XkbKeyboard::Key control = keyboard.translate(KEY_A);
        QCOMPARE(control.key, int(Qt::Key_A));
        QVERIFY(control.text.isEmpty()); // no control characters as text
        QCOMPARE(control.modifiers, Qt::ControlModifier);
    }

    void unreadableKeymapKeepsTheOldOne()
    {
        XkbKeyboard keyboard;
        QVERIFY(!keyboard.hasKeymap());
        QCOMPARE(keyboard.translate(KEY_ESC).key, 0);
        QVERIFY(keyboard.setKeymap(keymapText("us")));
        QVERIFY(!keyboard.setKeymap("xkb_keymap { garbage"));
        QVERIFY(!keyboard.setKeymap({}));
        QCOMPARE(keyboard.translate(KEY_ESC).key, int(Qt::Key_Escape));
    }
};

QTEST_GUILESS_MAIN(TestXkbKeyboard)
#include "tst_xkbkeyboard.moc"
