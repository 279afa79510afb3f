/*
 * Checks how OrvexApplication treats a few keys around normal dispatch: Ctrl+X, C, V and A go to
 * the editing slots of the nearest widget that has them, Ctrl+W closes a window when no widget
 * took it, and Ctrl+Q ends the event loop. Small widgets record which slots ran and which key
 * presses got through, so a test can tell a consumed key from one passed on. QTest delivers its
 * key events through the application object, which is why main() builds an OrvexApplication
 * itself.
 */
#include "app/OrvexApplication.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// QTest presses the modifier keys too; only the others count here.
bool isModifierKey(int key)
{
    // Clicking Ctrl+X sends a press of Ctrl and then one of X; without this test it would count as
    // two.
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt
        || key == Qt::Key_Meta;
}

// A widget with editing slots that does not treat the keys itself, so only the pre-dispatch
// can reach the slots; key presses that get through are counted.
class EditingWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // A list and not a flag, so that a slot called twice for one key shows as two items.
    QStringList actions;
    int keyPresses = 0;

public Q_SLOTS:
    void cut() { actions.append(QStringLiteral("cut")); }
    void copy() { actions.append(QStringLiteral("copy")); }
    void paste() { actions.append(QStringLiteral("paste")); }
    void selectAll() { actions.append(QStringLiteral("selectAll")); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keyPresses += isModifierKey(event->key()) ? 0 : 1;
        // An ignored key goes on to the parent widget, as it would from a widget that has no use
        // for it.
        event->ignore();
    }
};

// Has no editing slots, so a search for a handler has to go past it to its parents.
class PlainWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int keyPresses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        keyPresses += isModifierKey(event->key()) ? 0 : 1;
        event->ignore();
    }
};

} // namespace

class OrvexApplicationTest : public QObject
{
    Q_OBJECT
protected:
    // Accepts Ctrl+W where it is installed, as a widget with a use for the key would.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Looks at the key alone, so W is taken with any modifiers; releases pass through.
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_W) {
            // Both steps count: returning true keeps the event from the widget, and the accepted
            // flag tells the dispatcher that it was used, so it is not offered to the parents.
            event->accept();
            return true;
        }
        return false;
    }

private Q_SLOTS:
    void editingKeysReachTheNearestHandler_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("action"); // empty: passed on to normal dispatch
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("ctrl+x") << int(Qt::Key_X) << ctrl << "cut";
        QTest::newRow("ctrl+c") << int(Qt::Key_C) << ctrl << "copy";
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << ctrl << "paste";
        QTest::newRow("ctrl+a") << int(Qt::Key_A) << ctrl << "selectAll";
        // Qt sets this flag for keys on the numeric pad. It says where the key sits, not that
        // something else is held down, so the shortcut must still match.
        QTest::newRow("keypad flag is not a modifier")
            << int(Qt::Key_C) << int(ctrl | Qt::KeypadModifier) << "copy";
        // One more real modifier makes it a different shortcut, which belongs to the widgets.
        QTest::newRow("ctrl+shift+x passes")
            << int(Qt::Key_X) << int(ctrl | Qt::ShiftModifier) << "";
        QTest::newRow("ctrl+alt+v passes") << int(Qt::Key_V) << int(ctrl | Qt::AltModifier) << "";
        QTest::newRow("ctrl+meta+a passes") << int(Qt::Key_A) << int(ctrl | Qt::MetaModifier) << "";
        QTest::newRow("plain x passes") << int(Qt::Key_X) << int(Qt::NoModifier) << "";
        QTest::newRow("ctrl+z passes") << int(Qt::Key_Z) << ctrl << "";
    }
    void editingKeysReachTheNearestHandler()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, action);

        // The handler is the parent: the focused child has no editing slots itself.
        EditingWidget window;
        auto* child = new PlainWidget(&window);
        child->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        child->setFocus();

        QTest::keyClick(child, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // For a key that passes, the focused child must see it once and no slot may run.
        if (action.isEmpty()) {
            QVERIFY(window.actions.isEmpty());
            QCOMPARE(child->keyPresses, 1);
        } else {
            // Comparing the whole list rules out a second call as well as a wrong one.
            QCOMPARE(window.actions, QStringList { action });
            QCOMPARE(child->keyPresses, 0); // consumed
            // The child ignores what it gets, so an unconsumed key would have been counted here
            // too.
            QCOMPARE(window.keyPresses, 0);
        }
    }

    void withoutHandlerTheKeyGoesOn()
    {
        // No widget in the chain has the slots, so even Ctrl+X must arrive as an ordinary key
        // press.
        PlainWidget window;
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(window.keyPresses, 1);
    }

    void ctrlWClosesTheWindowWhenNothingTookIt_data()
    {
        QTest::addColumn<Qt::WindowType>("type");
        QTest::addColumn<bool>("childTakesIt");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a window") << Qt::Window << false << int(Qt::ControlModifier) << true;
        QTest::newRow("a dialog") << Qt::Dialog << false << int(Qt::ControlModifier) << true;
        QTest::newRow("taken by the focus widget")
            << Qt::Window << true << int(Qt::ControlModifier) << false;
        QTest::newRow("with Shift")
            << Qt::Window << false << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        // Differs from the first row in the window type alone, and must stay open.
        QTest::newRow("a tool window such as the ring")
            << Qt::Tool << false << int(Qt::ControlModifier) << false;
    }
    void ctrlWClosesTheWindowWhenNothingTookIt()
    {
        QFETCH(Qt::WindowType, type);
        QFETCH(bool, childTakesIt);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QWidget window(nullptr, type);
        auto* layout = new QVBoxLayout(&window);
        // Made without a parent; adding it to the layout hands it to the window, which deletes it.
        auto* child = new PlainWidget;
        child->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(child);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (childTakesIt)
            child->installEventFilter(this);
        QTest::keyClick(child, Qt::Key_W, Qt::KeyboardModifiers(modifiers));
        // Read straight after the click, without waiting, so the close has to happen while the key
        // is handled. The window can live on the stack because closing merely hides a widget that
        // is not set to delete itself.
        QCOMPARE(window.isVisible(), !closes);
    }

    void ctrlQQuits()
    {
        PlainWidget window;
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Queued so that the key arrives once exec() is running; a quit before that would have no
        // loop to end.
        QTimer::singleShot(
            0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); });
        // If the key does nothing, the loop ends with 1 after five seconds and the test fails
        // instead of hanging. The window is the timer's context, so on success the timer goes with
        // it and cannot end a later loop.
        QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void cutAndPasteInALineEdit()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // A line edit treats these keys by itself, so this is where handling them both before and
        // during dispatch would show.
        auto* from = new QLineEdit(QStringLiteral("ring"));
        auto* to = new QLineEdit;
        layout->addWidget(from);
        layout->addWidget(to);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        from->setFocus();
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(from->selectedText(), QStringLiteral("ring"));
        // Ctrl+A has left the whole text selected, so the cut empties the field and fills the
        // clipboard for the paste below.
        QTest::keyClick(from, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(from->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ring"));

        to->setFocus();
        QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(to->text(), QStringLiteral("ring")); // pasted once, not twice
        QTest::keyClick(to, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(to->text(), QStringLiteral("ring"));
    }
};

// The application has to exist before the tests create widgets. The result of qExec() becomes the
// exit code, which is zero when nothing failed.
int main(int argc, char** argv)
{
    OrvexApplication app(argc, argv);
    OrvexApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_orvexapplication.moc"
