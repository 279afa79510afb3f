#pragma once

#include <QApplication>

class QKeyEvent;

// The application object. Before normal dispatch it routes the four editing shortcuts
// (Ctrl+X, C, V, A with no other modifier) to the focus widget or the nearest parent that
// has the matching cut/copy/paste/selectAll slot, so they work in every window alike. After
// it, Ctrl+W that nothing took closes the window and Ctrl+Q quits.
class OrvexApplication : public QApplication
{
    Q_OBJECT
public:
    static constexpr int kPixmapCacheLimitKb = 256;

    OrvexApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The slot an editing shortcut maps to ("cut()", ...), or nullptr for any other key.
    static const char* editingActionForKey(const QKeyEvent& event);
    // Sends the action to the first widget from start up its parent chain that has it;
    // answers whether one did.
    static bool sendEditingAction(const char* action, QWidget* start);

    enum class WindowCommand { None, Close, Quit };
    static WindowCommand windowCommandForKey(const QKeyEvent& event);
    // Carries the command out for a key press that reached widget and was not taken there.
    static void performWindowCommand(WindowCommand command, QWidget* widget);

private:
    static QWidget* responderFor(QObject* receiver);
    static QWidget* firstWidgetWithAction(const char* action, QWidget* start);
};
