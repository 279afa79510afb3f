#include "platform/linux/X11ClientList.h"

#include "foundation/Log.h"
#include "platform/linux/X11PropertyParser.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbProtocol.h"
#include "platform/linux/XcbReply.h"

#include <cstdlib>
#include <xcb/res.h>

namespace {

enum Atom {
    NetClientList,
    NetSupportingWmCheck,
    NetClientListStacking,
    NetActiveWindow,
    NetWmPid,
    NetWmState,
    NetWmStateSkipTaskbar,
    NetWmWindowType,
    NetWmWindowTypeNormal,
    NetWmWindowTypeDialog,
    NetWmWindowTypeDock,
    NetWmWindowTypeDesktop,
    NetWmName,
    NetWmIcon,
    Utf8String,
    OrvexTimestamp,
    NetCloseWindow,
    NetSupported,
    WmProtocols,
    WmDeleteWindow,
    AtomCount
};

const char* const kAtomNames[AtomCount] = {
    "_NET_CLIENT_LIST",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_CLIENT_LIST_STACKING",
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_PID",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_NAME",
    "_NET_WM_ICON",
    "UTF8_STRING",
    "_ORVEX_TIMESTAMP",
    "_NET_CLOSE_WINDOW",
    "_NET_SUPPORTED",
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
};

// Sends the request without waiting for the reply. The length counts 32-bit units, so 256 allows
// 1024 bytes of text, and anything longer arrives cut off. The 0 after the connection keeps the
// property from being deleted by the read.
xcb_get_property_cookie_t propertyRequest(
    xcb_connection_t* xcb, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type, uint32_t length)
{
    return xcb_get_property(xcb, 0, window, atom, type, 0, length);
}

// The bytes of a property reply, empty without one.
QByteArrayView valueOf(const xcb_get_property_reply_t* reply)
{
    if (!reply)
        return {};
    return QByteArrayView(static_cast<const char*>(xcb_get_property_value(reply)),
        xcb_get_property_value_length(reply));
}

// A property that is not set comes back with format 0, so an absent property, one of another width
// and a failed request all give an empty list.
QList<quint32> wordsOf(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 32)
        return {};
    return X11PropertyParser::words(valueOf(reply));
}

} // namespace

struct X11ClientList::Atoms
{
    xcb_atom_t atoms[AtomCount] = {};
    xcb_atom_t operator[](int atom) const { return atoms[atom]; }
    WindowManagerAtoms windowManager() const
    {
        return { atoms[NetActiveWindow], atoms[NetCloseWindow] };
    }
};

// The requests sent for one window and not yet answered. Each cookie can be redeemed only once,
// and only on the connection that issued it.
struct X11ClientList::Pending
{
    xcb_window_t window;
    xcb_get_property_cookie_t pid, wmClass, state, type, name;
};

X11ClientList::X11ClientList(XcbConnection* connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_atoms(std::make_unique<Atoms>())
{
    // Connected before the display is checked, so that a later reconnected signal still starts the
    // watch if there was no display at first.
    connect(m_connection, &XcbConnection::event, this, &X11ClientList::handleEvent);
    connect(m_connection, &XcbConnection::reconnected, this, &X11ClientList::watchRoot);
    if (!m_connection->isConnected()) {
        ORVEX_WARN() << "no X display: running applications are not available";
        return;
    }
    watchRoot();
}

X11ClientList::~X11ClientList() = default;

void X11ClientList::watchRoot()
{
    xcb_connection_t* xcb = m_connection->handle();
    // Atom numbers belong to one server run, so they are interned again after a reconnect instead
    // of being reused.
    internAtoms(xcb, kAtomNames, AtomCount, m_atoms->atoms);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(xcb, m_connection->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(xcb);
    // The cached window may predate the event selection above, and a request still open belongs to
    // the previous connection, where its cookie can no longer be redeemed.
    m_activeWindow.reset();
    m_activeRequest.reset();
}

bool X11ClientList::isConnected() const
{
    return m_connection->isConnected();
}

void X11ClientList::processEvents()
{
    m_connection->readEvents();
}

void X11ClientList::handleEvent(const xcb_generic_event_t* event)
{
    // The top bit only marks events sent by another client with SendEvent; it is masked off so
    // that those match as well.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != m_connection->root())
        return;
    if (notify->atom == (*m_atoms)[NetClientList]) {
        // Advanced before the signal, so that receivers already see the new number.
        ++m_generation;
        Q_EMIT clientListChanged();
    } else if (notify->atom == (*m_atoms)[NetActiveWindow]) {
        // Done before the signal, so that a receiver calling activeWindow() does not get the old
        // window.
        activeWindowChangedOnServer();
        Q_EMIT activeWindowChanged();
    }
}

QList<quint32> X11ClientList::windowList(int atom) const
{
    if (!isConnected())
        return {};
    xcb_connection_t* xcb = m_connection->handle();
    // At most 4096 windows are read, one 32-bit id each; a longer list is cut there.
    const auto reply = xcbReply(xcb_get_property_reply(xcb,
        propertyRequest(xcb, m_connection->root(), (*m_atoms)[atom], XCB_ATOM_WINDOW, 4096),
        nullptr));
    return wordsOf(reply.get());
}

QList<X11ClientList::Client> X11ClientList::clients() const
{
    QList<Client> result = allClients();
    result.removeIf([](const Client& client) { return client.desktopShell; });
    return result;
}

QList<qint64> X11ClientList::desktopShellProcesses() const
{
    QList<Client> shell = allClients();
    shell.removeIf([](const Client& client) { return !client.desktopShell; });
    const QList<quint32> check = windowList(NetSupportingWmCheck);
    if (!check.isEmpty() && check.first() != 0) {
        xcb_connection_t* xcb = m_connection->handle();
        Client manager;
        manager.window = check.first();
        const auto reply = xcbReply(xcb_get_property_reply(xcb,
            propertyRequest(xcb, manager.window, (*m_atoms)[NetWmPid], XCB_ATOM_CARDINAL, 1),
            nullptr));
        const QList<quint32> pid = wordsOf(reply.get());
        manager.pid = pid.isEmpty() ? 0 : pid.first();
        shell.append(manager);
        if (manager.pid == 0)
            fillPidsFromServer(shell, { int(shell.size() - 1) });
    }
    QList<qint64> processes;
    for (const Client& client : std::as_const(shell)) {
        if (client.pid > 0 && !processes.contains(client.pid))
            processes.append(client.pid);
    }
    return processes;
}

QList<X11ClientList::Client> X11ClientList::allClients() const
{
    QList<Client> result;
    const QList<quint32> windows = windowList(NetClientList);
    if (windows.isEmpty())
        return result;
    const QList<Pending> pending = requestProperties(windows);
    QList<int> withoutPid;
    for (const Pending& p : pending) {
        std::optional<Client> client = clientFrom(p);
        if (!client)
            continue;
        if (client->pid == 0)
            withoutPid.append(int(result.size()));
        result.append(std::move(*client));
    }
    fillPidsFromServer(result, withoutPid);
    return result;
}

QList<X11ClientList::Pending> X11ClientList::requestProperties(const QList<quint32>& windows) const
{
    xcb_connection_t* xcb = m_connection->handle();
    const Atoms& a = *m_atoms;
    // Every request first, then every reply: one round trip for the whole list.
    QList<Pending> pending;
    pending.reserve(windows.size());
    // The braces fill Pending in the order of its fields, so these requests must follow pid,
    // wmClass, state, type, name.
    for (const xcb_window_t w : windows) {
        pending.append({ w, propertyRequest(xcb, w, a[NetWmPid], XCB_ATOM_CARDINAL, 1),
            propertyRequest(xcb, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256),
            propertyRequest(xcb, w, a[NetWmState], XCB_ATOM_ATOM, 32),
            propertyRequest(xcb, w, a[NetWmWindowType], XCB_ATOM_ATOM, 32),
            propertyRequest(xcb, w, a[NetWmName], a[Utf8String], 256) });
    }
    return pending;
}

std::optional<X11ClientList::Client> X11ClientList::clientFrom(const Pending& p) const
{
    xcb_connection_t* xcb = m_connection->handle();
    const Atoms& a = *m_atoms;
    Client client;
    client.window = p.window;
    const auto pidReply = xcbReply(xcb_get_property_reply(xcb, p.pid, nullptr));
    const QList<quint32> pid = wordsOf(pidReply.get());
    if (!pid.isEmpty())
        client.pid = pid.first();
    const auto classReply = xcbReply(xcb_get_property_reply(xcb, p.wmClass, nullptr));
    const X11PropertyParser::WmClass wmClass
        = X11PropertyParser::wmClass(valueOf(classReply.get()));
    client.resourceName = wmClass.resourceName;
    client.resourceClass = wmClass.resourceClass;
    const auto stateReply = xcbReply(xcb_get_property_reply(xcb, p.state, nullptr));
    const auto typeReply = xcbReply(xcb_get_property_reply(xcb, p.type, nullptr));
    const auto nameReply = xcbReply(xcb_get_property_reply(xcb, p.name, nullptr));
    client.title = QString::fromUtf8(valueOf(nameReply.get()));

    const QList<quint32> types = wordsOf(typeReply.get());
    client.desktopShell
        = types.contains(a[NetWmWindowTypeDock]) || types.contains(a[NetWmWindowTypeDesktop]);
    const bool normalType = types.isEmpty() || types.contains(a[NetWmWindowTypeNormal])
        || types.contains(a[NetWmWindowTypeDialog]);
    client.regular = normalType && !wordsOf(stateReply.get()).contains(a[NetWmStateSkipTaskbar]);
    return client;
}

// Asks the X server itself, through the X-Resource extension, for the process behind each window
// that did not name one. It sends every request before reading a reply, as requestProperties()
// does. A window without a usable answer keeps pid 0.
void X11ClientList::fillPidsFromServer(QList<Client>& clients, const QList<int>& withoutPid) const
{
    xcb_connection_t* xcb = m_connection->handle();
    QList<xcb_res_query_client_ids_cookie_t> cookies;
    cookies.reserve(withoutPid.size());
    for (int index : withoutPid) {
        xcb_res_client_id_spec_t spec { clients[index].window,
            XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID };
        // The spec is copied into the request, so it may go out of scope before the reply is read.
        cookies.append(xcb_res_query_client_ids(xcb, 1, &spec));
    }
    for (qsizetype i = 0; i < withoutPid.size(); ++i) {
        auto reply = xcbReply(xcb_res_query_client_ids_reply(xcb, cookies[i], nullptr));
        if (!reply)
            continue;
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
             xcb_res_client_id_value_next(&it)) {
            if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                && xcb_res_client_id_value_value_length(it.data) >= 1) {
                // Cookie i belongs to withoutPid[i]: with indexes 0 and 3, the second reply fills
                // clients[3].
                clients[withoutPid[i]].pid = *xcb_res_client_id_value_value(it.data);
                break;
            }
        }
    }
}

// Bottom window first, as the window manager keeps this property. Docks and desktops are not
// filtered out here as they are in clients().
QList<quint32> X11ClientList::stackingOrder() const
{
    return windowList(NetClientListStacking);
}

quint32 X11ClientList::activeWindow()
{
    if (!isConnected())
        return 0;
    // Events are read first, so that a change already waiting can drop the cached value before it
    // is returned.
    processEvents();
    if (m_activeWindow)
        return *m_activeWindow;
    xcb_connection_t* xcb = m_connection->handle();
    // A change has usually sent its request already, in activeWindowChangedOnServer(), and that
    // answer is used instead of asking again.
    const xcb_get_property_cookie_t cookie = m_activeRequest
        ? *m_activeRequest
        : propertyRequest(
            xcb, m_connection->root(), (*m_atoms)[NetActiveWindow], XCB_ATOM_WINDOW, 1);
    // Cleared before the reply is fetched, because the cookie must not be redeemed or discarded a
    // second time.
    m_activeRequest.reset();
    const auto reply = xcbReply(xcb_get_property_reply(xcb, cookie, nullptr));
    // The root's property changes are selected since the connection was made, so a change
    // after this reading arrives as an event and drops the value again.
    const QList<quint32> active = wordsOf(reply.get());
    // Zero is kept as an answer too and means that no window is active; an unset value means that
    // the server has to be asked.
    m_activeWindow = active.isEmpty() ? 0 : active.first();
    return *m_activeWindow;
}

// Drops the cached window and asks for the new one at once without waiting, so that the next
// activeWindow() may find the reply already there.
void X11ClientList::activeWindowChangedOnServer()
{
    m_activeWindow.reset();
    // An answer to a request sent before this change may be older than it.
    xcb_connection_t* xcb = m_connection->handle();
    // Tells xcb to throw the old answer away when it arrives; otherwise it would be stored with
    // nobody to collect it.
    if (m_activeRequest)
        xcb_discard_reply(xcb, m_activeRequest->sequence);
    m_activeRequest = propertyRequest(
        xcb, m_connection->root(), (*m_atoms)[NetActiveWindow], XCB_ATOM_WINDOW, 1);
    // Without the flush the request could sit in the output buffer, and asking early would gain
    // nothing.
    xcb_flush(xcb);
}

QImage X11ClientList::windowIcon(quint32 window) const
{
    if (!isConnected() || window == 0)
        return {};
    xcb_connection_t* xcb = m_connection->handle();
    // Up to 4 MB of icon data: several sizes, each a width, a height and ARGB pixels.
    const auto reply = xcbReply(xcb_get_property_reply(xcb,
        propertyRequest(xcb, window, (*m_atoms)[NetWmIcon], XCB_ATOM_CARDINAL, 1 << 20), nullptr));
    // The pixels are 32-bit words, so a property of another width cannot be an icon; a window
    // without one ends here as well.
    if (!reply || reply->format != 32)
        return {};
    return X11PropertyParser::largestIcon(valueOf(reply.get()));
}

bool X11ClientList::activateWindow(quint32 window)
{
    if (!isConnected() || window == 0)
        return false;
    xcb_connection_t* xcb = m_connection->handle();
    const xcb_window_t root = m_connection->root();
    // Window managers weigh activation requests by their time; the server's clock is read
    // from the notification of an empty change to a property of our own.
    xcb_change_property(xcb, XCB_PROP_MODE_APPEND, root, (*m_atoms)[OrvexTimestamp],
        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(xcb);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    bool listChanged = false;
    bool activeChanged = false;
    while (xcb_generic_event_t* raw = xcb_wait_for_event(xcb)) {
        const auto event = xcbReply(raw);
        if (logIfError(event.get()) || (event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->atom == (*m_atoms)[OrvexTimestamp]) {
            time = notify->time;
            break;
        }
        listChanged |= notify->atom == (*m_atoms)[NetClientList];
        activeChanged |= notify->atom == (*m_atoms)[NetActiveWindow];
    }
    // Told later: the caller is in the middle of activating.
    if (listChanged)
        ++m_generation;
    if (activeChanged)
        activeWindowChangedOnServer();
    if (listChanged)
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT clientListChanged(); }, Qt::QueuedConnection);
    if (activeChanged)
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT activeWindowChanged(); }, Qt::QueuedConnection);

    // From a pager or task bar: the window manager obeys at once. Checked, so the request has
    // been handled before the caller goes on (or exits).
    const xcb_void_cookie_t cookie = requestActivation(
        xcb, m_atoms->windowManager(), root, window, ActivationSource::Pager, time);
    if (xcb_generic_error_t* error = xcb_request_check(xcb, cookie)) {
        ORVEX_WARN() << "activating window" << window << "failed with X error" << error->error_code;
        std::free(error);
        return false;
    }
    return true;
}

bool X11ClientList::windowManagerClosesWindows() const
{
    if (!isConnected())
        return false;
    // A manager that runs names a child window on the root, which names itself again.
    const QList<quint32> check = windowList(NetSupportingWmCheck);
    if (check.isEmpty() || check.first() == 0)
        return false;
    xcb_connection_t* xcb = m_connection->handle();
    const Atoms& a = *m_atoms;
    const auto own = xcbReply(xcb_get_property_reply(xcb,
        propertyRequest(xcb, check.first(), a[NetSupportingWmCheck], XCB_ATOM_WINDOW, 1), nullptr));
    if (wordsOf(own.get()) != QList<quint32> { check.first() })
        return false;
    const auto supported = xcbReply(xcb_get_property_reply(xcb,
        propertyRequest(xcb, m_connection->root(), a[NetSupported], XCB_ATOM_ATOM, 4096), nullptr));
    return wordsOf(supported.get()).contains(a[NetCloseWindow]);
}

bool X11ClientList::askClientToClose(quint32 window)
{
    if (!isConnected() || window == 0)
        return false;
    xcb_connection_t* xcb = m_connection->handle();
    const Atoms& a = *m_atoms;
    const auto protocols = xcbReply(xcb_get_property_reply(
        xcb, propertyRequest(xcb, window, a[WmProtocols], XCB_ATOM_ATOM, 64), nullptr));
    if (!wordsOf(protocols.get()).contains(a[WmDeleteWindow]))
        return false;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = a[WmProtocols];
    message.data.data32[0] = a[WmDeleteWindow];
    message.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t cookie = xcb_send_event_checked(
        xcb, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    if (xcb_generic_error_t* error = xcb_request_check(xcb, cookie)) {
        ORVEX_WARN() << "asking window" << window << "to close failed with X error"
                     << error->error_code;
        std::free(error);
        return false;
    }
    return true;
}

bool X11ClientList::closeWindow(quint32 window)
{
    if (!isConnected() || window == 0)
        return false;
    xcb_connection_t* xcb = m_connection->handle();
    const xcb_void_cookie_t cookie
        = requestClose(xcb, m_atoms->windowManager(), m_connection->root(), window);
    if (xcb_generic_error_t* error = xcb_request_check(xcb, cookie)) {
        ORVEX_WARN() << "closing window" << window << "failed with X error" << error->error_code;
        std::free(error);
        return false;
    }
    return true;
}
