#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <xcb/xcb.h>

class XcbConnection;

// The window manager's list of client windows, read over a connection of our own so it works
// whatever Qt platform the program runs on. Reports changes of the list and of the active
// window.
class X11ClientList : public QObject
{
    Q_OBJECT
public:
    struct Client
    {
        quint32 window = 0;
        qint64 pid = 0; // 0 when neither the window nor the X server knows it
        QString resourceName;
        QString resourceClass;
        QString title;
        // A normal window the user switches to; false for utility, skip-taskbar and the like.
        bool regular = true;
        // A dock or desktop window: the desktop's own, never the user's application.
        bool desktopShell = false;
    };

    // The connection is this list's alone (activateWindow() waits on its events) and must
    // outlive it.
    explicit X11ClientList(XcbConnection* connection, QObject* parent = nullptr);
    ~X11ClientList() override;

    bool isConnected() const;
    // In the window manager's order (oldest first), docks and desktops left out.
    QList<Client> clients() const;
    // The processes that make up the desktop: the window manager (the owner of the window
    // _NET_SUPPORTING_WM_CHECK names) and those showing dock or desktop windows (panels).
    QList<qint64> desktopShellProcesses() const;
    // Read once and then kept up to date by the root window's property changes.
    quint32 activeWindow();
    // The client windows from bottom to top, as the window manager stacks them: the window
    // activated last is the highest of its application's. Empty when the manager keeps none.
    QList<quint32> stackingOrder() const;
    // The largest image of the window's _NET_WM_ICON; null when it has none.
    QImage windowIcon(quint32 window) const;
    // Asks the window manager to raise and focus the window; false when the server refused.
    bool activateWindow(quint32 window);
    // Asks the window manager to close the window as its close button does; false when the
    // server refused.
    bool closeWindow(quint32 window);
    // Whether a window manager runs (_NET_SUPPORTING_WM_CHECK) that takes _NET_CLOSE_WINDOW
    // (_NET_SUPPORTED).
    bool windowManagerClosesWindows() const;
    // Sends WM_DELETE_WINDOW to the client itself, as a window manager would; false when the
    // window's WM_PROTOCOLS does not list it or the server refused.
    bool askClientToClose(quint32 window);

    // Reads what the server has sent so far and reports changes. Counts changes of the
    // client list, so callers can keep what they derived from it until the next one.
    void processEvents();
    quint64 clientListGeneration() const { return m_generation; }

Q_SIGNALS:
    void clientListChanged();
    void activeWindowChanged();

private:
    struct Atoms;
    struct Pending;
    // Selects the root's property changes; again after the connection comes back.
    void watchRoot();
    void handleEvent(const xcb_generic_event_t* event);
    // Drops the known active window and asks the server for the new one without waiting.
    void activeWindowChangedOnServer();
    // Every window of the client list, docks and desktops too.
    QList<Client> allClients() const;
    // One property request per client and property, answered in one round trip.
    QList<Pending> requestProperties(const QList<quint32>& windows) const;
    std::optional<Client> clientFrom(const Pending& pending) const;
    // Some clients (xeyes) never set _NET_WM_PID; the X server knows their process.
    void fillPidsFromServer(QList<Client>& clients, const QList<int>& withoutPid) const;
    QList<quint32> windowList(int atom) const;

    XcbConnection* m_connection;
    std::unique_ptr<Atoms> m_atoms;
    quint64 m_generation = 0;
    std::optional<quint32> m_activeWindow;
    // Sent as soon as the active window changes, so that its answer is there when wanted.
    std::optional<xcb_get_property_cookie_t> m_activeRequest;
};
