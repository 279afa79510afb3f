#include "FakeDialogPresenter.h"
#include "FakePlatform.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/ShortcutFormatter.h"
#include "foundation/VirtualKeys.h"
#include "preferences/ShortcutRecorderView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Shared by the view, the registrar and the helpers below. They have to use the same key, because
// the preference is what connects them.
const QString kKey = QStringLiteral("GlobalShortcut");

KeyCombo combo(qint64 keyCode, quint64 flags)
{
    return KeyCombo { keyCode, flags };
}

// What a recording ended in.
enum class Outcome {
    Accepted,
    Beeped,
    SystemAlert,
    MenuAlert,
    UnusableAlert,
    Cancelled,
    Cleared,
    PassedOn
};

// A window that sees the key presses the recorder passes on.
class Window : public QWidget
{
public:
    // A key event that a child widget ignores goes on to its parent. An entry here therefore means
    // that the recorder left the press alone.
    QList<QKeyCombination> passedOn;

protected:
    void keyPressEvent(QKeyEvent* event) override { passedOn.append(event->keyCombination()); }
};

} // namespace

// Lets QTest carry these types as data columns. The macro has to stand in the global namespace,
// which is why it comes after the anonymous one is closed.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(KeyCombo)

class tst_ShortcutRecorder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FakeDialogPresenter> m_dialogs;
    std::unique_ptr<Window> m_window;
    // Owned by the window, which takes it as a child when it is added to the layout. It must not
    // be deleted separately, and it is gone once m_window is reset.
    ShortcutRecorderView* m_view = nullptr;

    // Gives nullopt both for a missing key and for an archive without a shortcut. Tests that need
    // to tell the two apart also check that the stored value is valid.
    std::optional<KeyCombo> stored() const
    {
        const QVariant value = m_platform->preferences.value(kKey);
        return value.isValid() ? ShortcutArchive::decode(value.toByteArray()) : std::nullopt;
    }
    // Writes past the view, straight into the preferences. The bound view is expected to pick the
    // change up by itself.
    void storeShortcut(const std::optional<KeyCombo>& shortcut)
    {
        m_platform->preferences.setValue(kKey, ShortcutArchive::encode(shortcut));
    }

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_dialogs = std::make_unique<FakeDialogPresenter>();
        m_window = std::make_unique<Window>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_view = new ShortcutRecorderView;
        layout->addWidget(m_view);
        m_view->bindToPreferenceKey(kKey);
        // The lambda reaches the registrar through this each time it is called, so a test can
        // change m_takenElsewhere after init() and the validator sees it.
        m_view->setValidator(ShortcutValidator(
            [this](const KeyCombo& c) { return m_platform->hotKeyRegistrar.isTakenElsewhere(c); }));
        m_window->resize(260, 60);
        m_window->show();
        // Mouse and key events need a window that is really on screen, so the test does not start
        // before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The window goes first, because its view is bound to the platform's preferences and its
    // validator uses the registrar.
    void cleanup()
    {
        m_window.reset();
        m_dialogs.reset();
        m_platform.reset();
    }

    void formatsCombinations_data()
    {
        QTest::addColumn<qint64>("keyCode");
        QTest::addColumn<quint64>("flags");
        QTest::addColumn<QString>("text");
        using namespace ModifierFlag;
        QTest::newRow("all modifiers in order") << kVK_ANSI_K << (Ctrl | Shift | Alt | Super)
                                                << QStringLiteral("Ctrl+Alt+Shift+Super+K");
        QTest::newRow("letter upper case") << kVK_ANSI_A << Ctrl << QStringLiteral("Ctrl+A");
        QTest::newRow("function key") << kVK_F19 << quint64(0) << QStringLiteral("F19");
        QTest::newRow("space") << kVK_Space << Alt << QStringLiteral("Alt+Space");
        QTest::newRow("return") << kVK_Return << Super << QStringLiteral("Super+Return");
        QTest::newRow("escape") << kVK_Escape << Alt << QStringLiteral("Alt+Esc");
        QTest::newRow("arrow") << kVK_LeftArrow << Ctrl << QStringLiteral("Ctrl+Left");
        QTest::newRow("tab") << kVK_Tab << Ctrl << QStringLiteral("Ctrl+Tab");
        QTest::newRow("backspace") << kVK_Delete << Ctrl << QStringLiteral("Ctrl+Backspace");
        QTest::newRow("keypad enter, no Num+")
            << kVK_ANSI_KeypadEnter << Ctrl << QStringLiteral("Ctrl+Enter");
        QTest::newRow("digit") << kVK_ANSI_5 << Ctrl << QStringLiteral("Ctrl+5");
    }
    void formatsKeySyms_data()
    {
        QTest::addColumn<quint32>("keySym");
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin-1, upper case") << 0xf6u << QString(QChar(0xd6));
        QTest::newRow("a Unicode keysym") << 0x100015eu << QString(QChar(0x15e));
        QTest::newRow("a named key without a character") << 0xfe03u << QStringLiteral("Key 0xfe03");
    }
    void formatsKeySyms()
    {
        QFETCH(quint32, keySym);
        QFETCH(QString, text);
        QCOMPARE(ShortcutFormatter::string(KeyCombo { -1, ModifierFlag::Ctrl, keySym }),
            QStringLiteral("Ctrl+") + text);
    }
    void formatsCombinations()
    {
        QFETCH(qint64, keyCode);
        QFETCH(quint64, flags);
        QFETCH(QString, text);
        QCOMPARE(ShortcutFormatter::string(combo(keyCode, flags)), text);
    }

    void appearances()
    {
        QCOMPARE(m_view->title(), QStringLiteral("Record Shortcut"));
        QCOMPARE(m_view->buttonTitle(), QString());

        m_view->setRecording(true);
        QCOMPARE(m_view->title(), QStringLiteral("Type Shortcut"));
        QCOMPARE(m_view->buttonTitle(), QStringLiteral("\u238B"));
        QTest::mouseMove(m_view, m_view->buttonRect().center());
        QTRY_COMPARE(m_view->title(), QStringLiteral("Cancel"));
        QTest::mouseMove(m_view, QPoint(10, m_view->height() / 2));
        QTRY_COMPARE(m_view->title(), QStringLiteral("Type Shortcut"));
        QTest::keyPress(m_view, Qt::Key_Shift, Qt::NoModifier);
        QCOMPARE(m_view->title(), QStringLiteral("Shift+"));
        QTest::keyRelease(m_view, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(m_view->title(), QStringLiteral("Type Shortcut"));
        m_view->setRecording(false);

        storeShortcut(combo(kVK_ANSI_K, ModifierFlag::Ctrl | ModifierFlag::Alt));
        QCOMPARE(m_view->title(), QStringLiteral("Ctrl+Alt+K"));
        QCOMPARE(m_view->buttonTitle(), QStringLiteral("\u232B"));
        QCOMPARE(m_view->toolTipAt(QPoint(10, 5)), QStringLiteral("Click to record new shortcut"));
        QCOMPARE(
            m_view->toolTipAt(m_view->buttonRect().center()), QStringLiteral("Delete shortcut"));

        m_view->setRecording(true);
        QCOMPARE(m_view->title(), QStringLiteral("Type New Shortcut"));
        QCOMPARE(m_view->toolTipAt(QPoint(10, 5)), QString());
        QTest::mouseMove(m_view, m_view->buttonRect().center());
        QTRY_COMPARE(m_view->title(), QStringLiteral("Use Old Shortcut"));
    }

    void mouseRules()
    {
        // Without a shortcut a click anywhere starts recording; the button stops it.
        QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(10, m_view->height() / 2));
        QVERIFY(m_view->isRecording());
        QTest::mouseClick(m_view, Qt::LeftButton, {}, m_view->buttonRect().center());
        QVERIFY(!m_view->isRecording());

        const KeyCombo old = combo(kVK_ANSI_K, ModifierFlag::Ctrl);
        storeShortcut(old);
        QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(10, m_view->height() / 2));
        QVERIFY(m_view->isRecording());
        QTest::mouseClick(m_view, Qt::LeftButton, {}, m_view->buttonRect().center());
        QVERIFY(!m_view->isRecording());
        QCOMPARE(stored(), old);

        // With a shortcut the button deletes it, writing a cleared archive.
        QTest::mouseClick(m_view, Qt::LeftButton, {}, m_view->buttonRect().center());
        QVERIFY(!m_view->isRecording());
        QVERIFY(m_platform->preferences.value(kKey).isValid());
        QCOMPARE(stored(), std::nullopt);
        QCOMPARE(m_view->title(), QStringLiteral("Record Shortcut"));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<KeyCombo>("written");
        using namespace ModifierFlag;
        const auto none = Qt::KeyboardModifiers();
        QTest::newRow("Alt+A refused") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::AltModifier)
                                       << Outcome::Beeped << KeyCombo();
        QTest::newRow("plain letter refused")
            << int(Qt::Key_A) << none << Outcome::Beeped << KeyCombo();
        QTest::newRow("Shift+letter refused")
            << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Outcome::Beeped
            << KeyCombo();
        QTest::newRow("Alt+Space accepted")
            << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::AltModifier) << Outcome::Accepted
            << combo(kVK_Space, Alt);
        QTest::newRow("Alt+Shift+Escape accepted")
            << int(Qt::Key_Escape) << (Qt::AltModifier | Qt::ShiftModifier) << Outcome::Accepted
            << combo(kVK_Escape, Alt | Shift);
        QTest::newRow("Shift+F5 accepted")
            << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << Outcome::Accepted
            << combo(kVK_F5, Shift);
        QTest::newRow("bare F12 accepted")
            << int(Qt::Key_F12) << none << Outcome::Accepted << combo(kVK_F12, 0);
        QTest::newRow("Ctrl+Shift+K accepted")
            << int(Qt::Key_K) << (Qt::ControlModifier | Qt::ShiftModifier) << Outcome::Accepted
            << combo(kVK_ANSI_K, Ctrl | Shift);
        QTest::newRow("Super+K accepted")
            << int(Qt::Key_K) << Qt::KeyboardModifiers(Qt::MetaModifier) << Outcome::Accepted
            << combo(kVK_ANSI_K, Super);
        QTest::newRow("Ctrl+Tab recorded, not a focus change")
            << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << Outcome::Accepted
            << combo(kVK_Tab, Ctrl);
        QTest::newRow("taken by another program")
            << int(Qt::Key_T) << (Qt::ControlModifier | Qt::AltModifier) << Outcome::SystemAlert
            << KeyCombo();
        QTest::newRow("taken by a menu item")
            << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::ControlModifier) << Outcome::MenuAlert
            << KeyCombo();
        QTest::newRow("the editing command Copy")
            << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier) << Outcome::MenuAlert
            << KeyCombo();
        QTest::newRow("Escape cancels")
            << int(Qt::Key_Escape) << none << Outcome::Cancelled << KeyCombo();
        QTest::newRow("Backspace clears")
            << int(Qt::Key_Backspace) << none << Outcome::Cleared << KeyCombo();
        QTest::newRow("Delete with modifiers clears")
            << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier) << Outcome::Cleared
            << KeyCombo();
        QTest::newRow("Ctrl+Q passes on")
            << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << Outcome::PassedOn
            << KeyCombo();
        QTest::newRow("Ctrl+W passes on")
            << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier) << Outcome::PassedOn
            << KeyCombo();
        QTest::newRow("Ctrl+Shift+Q is an ordinary combination")
            << int(Qt::Key_Q) << (Qt::ControlModifier | Qt::ShiftModifier) << Outcome::Accepted
            << combo(kVK_ANSI_Q, Ctrl | Shift);
        QTest::newRow("key without a name refused, said plainly")
            << int(Qt::Key_unknown) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << Outcome::UnusableAlert << KeyCombo();
        QTest::newRow("a key a US keyboard lacks: its keysym")
            << int(Qt::Key_Odiaeresis) << (Qt::ControlModifier | Qt::AltModifier)
            << Outcome::Accepted << KeyCombo { -1, Ctrl | Alt, 0xf6 };
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Outcome, outcome);
        QFETCH(KeyCombo, written);

        const KeyCombo old = combo(kVK_ANSI_O, ModifierFlag::Ctrl | ModifierFlag::Alt);
        storeShortcut(old);
        m_platform->hotKeyRegistrar.m_takenElsewhere
            = { combo(kVK_ANSI_T, ModifierFlag::Ctrl | ModifierFlag::Alt) };
        QMenu menu;
        QAction* edit = menu.addAction(QStringLiteral("&Edit Items"));
        edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

        m_view->setRecording(true);
        if (key == Qt::Key_unknown) {
            // What X delivers for a key without a keysym; QTest refuses to send it.
            QKeyEvent press(QEvent::KeyPress, key, modifiers, 0x99, 0, 0);
            QApplication::sendEvent(m_view, &press);
        } else if (key == Qt::Key_Odiaeresis) {
            // A German layout's "ö": X keycode 47, keysym odiaeresis.
            QKeyEvent press(QEvent::KeyPress, key, modifiers, 47, 0xf6, 0);
            QApplication::sendEvent(m_view, &press);
        } else {
            QTest::keyClick(m_view, Qt::Key(key), modifiers);
        }

        switch (outcome) {
        case Outcome::Accepted:
            QVERIFY(!m_view->isRecording());
            QCOMPARE(stored(), written);
            QCOMPARE(m_dialogs->beeps, 0);
            QCOMPARE(m_platform->preferences.synchronizeCalls(), 1);
            break;
        case Outcome::Beeped:
            QVERIFY(m_view->isRecording());
            QCOMPARE(m_dialogs->beeps, 1);
            QCOMPARE(stored(), old);
            break;
        case Outcome::SystemAlert:
        case Outcome::MenuAlert: {
            QVERIFY(m_view->isRecording());
            QCOMPARE(stored(), old);
            QCOMPARE(m_dialogs->alerts.size(), 1);
            const AlertRequest& alert = m_dialogs->alerts.constFirst();
            QCOMPARE(alert.style, AlertRequest::Style::Critical);
            if (outcome == Outcome::SystemAlert) {
                QCOMPARE(alert.messageText,
                    QStringLiteral("This combination cannot be used because it is already used by "
                                   "a system-wide keyboard shortcut.\nIf you really want to use "
                                   "this key combination, most shortcuts can be changed in your "
                                   "desktop's keyboard settings."));
                QCOMPARE(alert.informativeText,
                    QStringLiteral("The key combination Ctrl+Alt+T cannot be used"));
            } else {
                const QString title
                    = key == Qt::Key_C ? QStringLiteral("Copy") : QStringLiteral("Edit Items");
                QCOMPARE(alert.messageText,
                    QStringLiteral("This shortcut cannot be used because it is already used by "
                                   "the menu item ‘%1’.")
                        .arg(title));
                QCOMPARE(alert.informativeText,
                    QStringLiteral("The key combination Ctrl+%1 cannot be used").arg(QChar(key)));
            }
            break;
        }
        case Outcome::UnusableAlert:
            QVERIFY(m_view->isRecording());
            QCOMPARE(stored(), old);
            QCOMPARE(m_dialogs->beeps, 0);
            QCOMPARE(m_dialogs->alerts.size(), 1);
            QCOMPARE(m_dialogs->alerts.constFirst().messageText,
                QStringLiteral("This key cannot be used in a shortcut."));
            break;
        case Outcome::Cancelled:
            QVERIFY(!m_view->isRecording());
            QCOMPARE(stored(), old);
            break;
        case Outcome::Cleared:
            QVERIFY(!m_view->isRecording());
            QVERIFY(m_platform->preferences.value(kKey).isValid());
            QCOMPARE(stored(), std::nullopt);
            break;
        case Outcome::PassedOn:
            QVERIFY(!m_view->isRecording());
            QCOMPARE(stored(), old);
            QCOMPARE(m_window->passedOn.size(), 1);
            QCOMPARE(m_window->passedOn.constFirst(), QKeyCombination(modifiers, Qt::Key(key)));
            break;
        }
        if (outcome != Outcome::PassedOn)
            QVERIFY(m_window->passedOn.isEmpty());
    }

    void acceptedShortcutIsGrabbedByTheRegistrar()
    {
        m_platform->hotKeyRegistrar.registerShortcut(kKey, [] {});
        m_view->setRecording(true);
        QTest::keyClick(m_view, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        const KeyCombo recorded = combo(kVK_ANSI_K, ModifierFlag::Ctrl | ModifierFlag::Alt);
        QCOMPARE(m_platform->hotKeyRegistrar.grabbedCombo(kKey), recorded);
        m_platform->hotKeyRegistrar.unregisterShortcut(kKey);
    }

    // Starting a second recorder must end the first one's recording, or both would wait for the
    // same key press.
    void onlyOneRecorderRecords()
    {
        auto* other = new ShortcutRecorderView(m_window.get());
        m_window->layout()->addWidget(other);
        m_view->setRecording(true);
        other->setRecording(true);
        QVERIFY(other->isRecording());
        QVERIFY(!m_view->isRecording());
    }

    void followsThePreferenceAndIgnoresGarbage()
    {
        QSignalSpy changed(m_view, &ShortcutRecorderView::shortcutValueChanged);
        storeShortcut(combo(kVK_F7, 0));
        QCOMPARE(m_view->shortcutValue(), combo(kVK_F7, 0));
        // Bytes that do not decode and a value of another type both count as no shortcut, and
        // neither may leave F7 on display.
        m_platform->preferences.setValue(kKey, QByteArray("not an archive"));
        QCOMPARE(m_view->shortcutValue(), std::nullopt);
        m_platform->preferences.setValue(kKey, 42);
        QCOMPARE(m_view->title(), QStringLiteral("Record Shortcut"));
        // F7 is the first change and its loss to the garbage bytes the second. The number 42 again
        // means no shortcut, so the value stays the same and no third signal is sent.
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_MAIN(tst_ShortcutRecorder)
#include "tst_shortcutrecorder.moc"
