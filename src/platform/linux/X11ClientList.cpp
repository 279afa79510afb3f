#include "platform/linux/X11ClientList.h"

#include "foundation/Log.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbProtocol.h"
#include "platform/linux/XcbReply.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <cstdlib>
#include <optional>
#include <xcb/res.h>
#include <xcb/xcb.h>

namespace {

enum Atom {
    NetClientList,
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
    AtomCount
};

const char* const kAtomNames[AtomCount] = {
    "_NET_CLIENT_LIST",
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
};

QList<xcb_atom_t> atomsOf(xcb_get_property_reply_t* reply)
{
    QList<xcb_atom_t> atoms;
    if (!reply || reply->format != 32)
        return atoms;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < count; ++i)
        atoms.append(values[i]);
    return atoms;
}

} // namespace

struct X11ClientList::Connection
{
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t atoms[AtomCount] = {};
    // Asked as soon as the active window changes, so that its answer is there when wanted.
    std::optional<xcb_get_property_cookie_t> activeRequest;

    ~Connection()
    {
        if (xcb)
            xcb_disconnect(xcb);
    }

    xcb_get_property_cookie_t property(
        xcb_window_t window, xcb_atom_t atom, xcb_atom_t type, uint32_t length = 1024) const
    {
        return xcb_get_property(xcb, 0, window, atom, type, 0, length);
    }
};

X11ClientList::X11ClientList(QObject* parent)
    : QObject(parent)
{
    int screenNumber = 0;
    xcb_connection_t* xcb = xcb_connect(nullptr, &screenNumber);
    if (!xcb || xcb_connection_has_error(xcb)) {
        if (xcb)
            xcb_disconnect(xcb);
        ORVEX_WARN() << "no X display: running applications are not available";
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb;
    connection->root = rootWindow(xcb, screenNumber);

    internAtoms(xcb, kAtomNames, AtomCount, connection->atoms);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(xcb, connection->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(xcb);
    m_connection = std::move(connection);

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(xcb), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { processEvents(); });
    // Replies read elsewhere can pull events into xcb's queue without the socket waking us.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { processEvents(); });
    }
}

X11ClientList::~X11ClientList() = default;

bool X11ClientList::isConnected() const
{
    return m_connection && !xcb_connection_has_error(m_connection->xcb);
}

void X11ClientList::processEvents() const
{
    if (!isConnected())
        return;
    bool listChanged = false;
    bool activeChanged = false;
    while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection->xcb)) {
        const auto event = xcbReply(raw);
        if (logIfError(event.get()) || (event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window != m_connection->root)
            continue;
        if (notify->atom == m_connection->atoms[NetClientList])
            listChanged = true;
        else if (notify->atom == m_connection->atoms[NetActiveWindow])
            activeChanged = true;
    }
    auto* self = const_cast<X11ClientList*>(this);
    if (listChanged)
        ++m_generation;
    if (activeChanged)
        activeWindowChangedOnServer();
    if (listChanged)
        Q_EMIT self->clientListChanged();
    if (activeChanged)
        Q_EMIT self->activeWindowChanged();
}

QList<X11ClientList::Client> X11ClientList::clients() const
{
    QList<Client> result;
    if (!isConnected())
        return result;
    const Connection& c = *m_connection;
    auto listReply = xcbReply(xcb_get_property_reply(
        c.xcb, c.property(c.root, c.atoms[NetClientList], XCB_ATOM_WINDOW, 4096), nullptr));
    if (!listReply || listReply->format != 32)
        return result;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(listReply.get()));
    const int count = xcb_get_property_value_length(listReply.get()) / 4;

    // Every request first, then every reply: one round trip for the whole list.
    struct Pending
    {
        xcb_window_t window;
        xcb_get_property_cookie_t pid, wmClass, state, type, name;
    };
    QList<Pending> pending;
    pending.reserve(count);
    for (int i = 0; i < count; ++i) {
        const xcb_window_t w = windows[i];
        pending.append({ w, c.property(w, c.atoms[NetWmPid], XCB_ATOM_CARDINAL, 1),
            c.property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256),
            c.property(w, c.atoms[NetWmState], XCB_ATOM_ATOM, 32),
            c.property(w, c.atoms[NetWmWindowType], XCB_ATOM_ATOM, 32),
            c.property(w, c.atoms[NetWmName], c.atoms[Utf8String], 256) });
    }
    QList<int> withoutPid;
    for (const Pending& p : std::as_const(pending)) {
        Client client;
        client.window = p.window;
        if (auto reply = xcbReply(xcb_get_property_reply(c.xcb, p.pid, nullptr))) {
            if (reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4)
                client.pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        }
        if (auto reply = xcbReply(xcb_get_property_reply(c.xcb, p.wmClass, nullptr))) {
            const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
            const int length = xcb_get_property_value_length(reply.get());
            const QList<QByteArray> parts = QByteArray(text, length).split('\0');
            client.resourceName
                = parts.value(0).isEmpty() ? QString() : QString::fromLocal8Bit(parts.value(0));
            client.resourceClass
                = parts.value(1).isEmpty() ? QString() : QString::fromLocal8Bit(parts.value(1));
        }
        const auto stateReply = xcbReply(xcb_get_property_reply(c.xcb, p.state, nullptr));
        const auto typeReply = xcbReply(xcb_get_property_reply(c.xcb, p.type, nullptr));
        if (auto reply = xcbReply(xcb_get_property_reply(c.xcb, p.name, nullptr))) {
            client.title
                = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
        }
        const QList<xcb_atom_t> types = atomsOf(typeReply.get());
        if (types.contains(c.atoms[NetWmWindowTypeDock])
            || types.contains(c.atoms[NetWmWindowTypeDesktop]))
            continue;
        const bool normalType = types.isEmpty() || types.contains(c.atoms[NetWmWindowTypeNormal])
            || types.contains(c.atoms[NetWmWindowTypeDialog]);
        client.regular
            = normalType && !atomsOf(stateReply.get()).contains(c.atoms[NetWmStateSkipTaskbar]);
        if (client.pid == 0)
            withoutPid.append(int(result.size()));
        result.append(client);
    }

    // Some clients (xeyes) never set _NET_WM_PID; the X server knows their process.
    QList<xcb_res_query_client_ids_cookie_t> pidCookies;
    for (int index : std::as_const(withoutPid)) {
        xcb_res_client_id_spec_t spec { result[index].window,
            XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID };
        pidCookies.append(xcb_res_query_client_ids(c.xcb, 1, &spec));
    }
    for (qsizetype i = 0; i < withoutPid.size(); ++i) {
        auto reply = xcbReply(xcb_res_query_client_ids_reply(c.xcb, pidCookies[i], nullptr));
        if (!reply)
            continue;
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
             xcb_res_client_id_value_next(&it)) {
            if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                && xcb_res_client_id_value_value_length(it.data) >= 1) {
                result[withoutPid[i]].pid = *xcb_res_client_id_value_value(it.data);
                break;
            }
        }
    }
    return result;
}

QList<quint32> X11ClientList::stackingOrder() const
{
    QList<quint32> result;
    if (!isConnected())
        return result;
    const Connection& c = *m_connection;
    auto reply = xcbReply(xcb_get_property_reply(
        c.xcb, c.property(c.root, c.atoms[NetClientListStacking], XCB_ATOM_WINDOW, 4096), nullptr));
    if (!reply || reply->format != 32)
        return result;
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        result.append(windows[i]);
    return result;
}

quint32 X11ClientList::activeWindow() const
{
    if (!isConnected())
        return 0;
    processEvents();
    if (m_activeWindow)
        return *m_activeWindow;
    Connection& c = *m_connection;
    const xcb_get_property_cookie_t cookie = c.activeRequest
        ? *c.activeRequest
        : c.property(c.root, c.atoms[NetActiveWindow], XCB_ATOM_WINDOW, 1);
    c.activeRequest.reset();
    auto reply = xcbReply(xcb_get_property_reply(c.xcb, cookie, nullptr));
    // The root's property changes are selected since the connection was made, so a change
    // after this reading arrives as an event and drops the value again.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        m_activeWindow = 0;
    else
        m_activeWindow = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return *m_activeWindow;
}

void X11ClientList::activeWindowChangedOnServer() const
{
    m_activeWindow.reset();
    // An answer to a request sent before this change may be older than it.
    Connection& c = *m_connection;
    if (c.activeRequest)
        xcb_discard_reply(c.xcb, c.activeRequest->sequence);
    c.activeRequest = c.property(c.root, c.atoms[NetActiveWindow], XCB_ATOM_WINDOW, 1);
    xcb_flush(c.xcb);
}

QImage X11ClientList::windowIcon(quint32 window) const
{
    if (!isConnected() || window == 0)
        return {};
    const Connection& c = *m_connection;
    // Up to 4 MB of icon data: several sizes, each a width, a height and ARGB pixels.
    auto reply = xcbReply(xcb_get_property_reply(
        c.xcb, c.property(window, c.atoms[NetWmIcon], XCB_ATOM_CARDINAL, 1 << 20), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const qint64 length = xcb_get_property_value_length(reply.get()) / 4;
    qint64 best = -1;
    quint64 bestArea = 0;
    for (qint64 at = 0; at + 2 <= length;) {
        const quint64 width = data[at];
        const quint64 height = data[at + 1];
        const quint64 area = width * height;
        if (width == 0 || height == 0 || width > 1024 || height > 1024
            || at + 2 + qint64(area) > length)
            break;
        if (area > bestArea) {
            best = at;
            bestArea = area;
        }
        at += 2 + qint64(area);
    }
    if (best < 0)
        return {};
    const int width = int(data[best]);
    const int height = int(data[best + 1]);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = data[best + 2 + qint64(y) * width + x];
    }
    return image;
}

bool X11ClientList::activateWindow(quint32 window)
{
    if (!isConnected() || window == 0)
        return false;
    const Connection& c = *m_connection;
    // Window managers weigh activation requests by their time; the server's clock is read
    // from the notification of an empty change to a property of our own.
    xcb_change_property(c.xcb, XCB_PROP_MODE_APPEND, c.root, c.atoms[OrvexTimestamp],
        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c.xcb);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    bool listChanged = false;
    bool activeChanged = false;
    while (xcb_generic_event_t* raw = xcb_wait_for_event(c.xcb)) {
        const auto event = xcbReply(raw);
        if (logIfError(event.get()) || (event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->atom == c.atoms[OrvexTimestamp]) {
            time = notify->time;
            break;
        }
        listChanged |= notify->atom == c.atoms[NetClientList];
        activeChanged |= notify->atom == c.atoms[NetActiveWindow];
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
    const xcb_void_cookie_t cookie
        = requestActivation(c.xcb, c.root, window, ActivationSource::Pager, time);
    if (xcb_generic_error_t* error = xcb_request_check(c.xcb, cookie)) {
        ORVEX_WARN() << "activating window" << window << "failed with X error" << error->error_code;
        std::free(error);
        return false;
    }
    return true;
}
