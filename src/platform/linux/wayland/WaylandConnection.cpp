#include "platform/linux/wayland/WaylandConnection.h"

#include "foundation/Log.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <wayland-client.h>

void WaylandConnection::DisplayDeleter::operator()(wl_display* display) const
{
    wl_display_disconnect(display);
}

void WaylandConnection::RegistryDeleter::operator()(wl_registry* registry) const
{
    wl_registry_destroy(registry);
}

void WaylandConnection::CallbackDeleter::operator()(wl_callback* callback) const
{
    wl_callback_destroy(callback);
}

WaylandConnection::WaylandConnection(const QByteArray& socketName, QObject* parent)
    : QObject(parent)
    , m_display(wl_display_connect(socketName.isEmpty() ? nullptr : socketName.constData()))
{
    if (!m_display) {
        ORVEX_WARN() << "Wayland: cannot connect to the compositor:" << std::strerror(errno);
        return;
    }
    static const wl_registry_listener registryListener { &WaylandConnection::onGlobal,
        &WaylandConnection::onGlobalRemove };
    static const wl_callback_listener syncListener { &WaylandConnection::onInitialSync };
    m_registry.reset(wl_display_get_registry(m_display.get()));
    wl_registry_add_listener(m_registry.get(), &registryListener, this);
    // The compositor answers the sync after it has named every global it has now.
    m_initialSync.reset(wl_display_sync(m_display.get()));
    wl_callback_add_listener(m_initialSync.get(), &syncListener, this);

    const int fd = wl_display_get_fd(m_display.get());
    m_readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(
        m_readNotifier.get(), &QSocketNotifier::activated, this, &WaylandConnection::readEvents);
    m_writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &WaylandConnection::flush);
    // Requests made anywhere in this turn of the loop go out before it sleeps; events other
    // calls have queued are handed out then too.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        m_aboutToBlock = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            dispatchPending();
            flush();
        });
    }
    flush();
}

WaylandConnection::~WaylandConnection()
{
    disconnect(m_aboutToBlock);
}

std::optional<WaylandConnection::Global> WaylandConnection::global(
    const QByteArray& interface) const
{
    const auto it = std::find_if(m_globals.cbegin(), m_globals.cend(),
        [&interface](const Global& global) { return global.interface == interface; });
    if (it == m_globals.cend())
        return std::nullopt;
    return *it;
}

void* WaylandConnection::bind(
    const Global& global, const wl_interface* interface, quint32 maxVersion)
{
    if (!isConnected() || global.interface != interface->name)
        return nullptr;
    const quint32 version = std::min({ global.version, maxVersion, quint32(interface->version) });
    return wl_registry_bind(m_registry.get(), global.name, interface, version);
}

void* WaylandConnection::bind(const wl_interface* interface, quint32 maxVersion)
{
    const auto found = global(interface->name);
    return found ? bind(*found, interface, maxVersion) : nullptr;
}

void WaylandConnection::flush()
{
    if (!isConnected())
        return;
    if (wl_display_flush(m_display.get()) < 0) {
        if (errno == EAGAIN) {
            // The socket is full: the rest goes out once it can take more.
            m_writeNotifier->setEnabled(true);
            return;
        }
        checkError("sending");
        return;
    }
    m_writeNotifier->setEnabled(false);
}

void WaylandConnection::readEvents()
{
    if (!isConnected())
        return;
    wl_display* display = m_display.get();
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            checkError("handling events");
            return;
        }
    }
    // The socket is readable (or this is a caller's check): read_events takes what is there.
    if (wl_display_read_events(display) < 0) {
        checkError("reading");
        return;
    }
    dispatchPending();
    // What the handlers asked in answer goes out now: a loop that is only being pumped
    // (processEvents) never reaches aboutToBlock.
    flush();
}

void WaylandConnection::dispatchPending()
{
    if (!isConnected())
        return;
    if (wl_display_dispatch_pending(m_display.get()) < 0)
        checkError("handling events");
}

void WaylandConnection::checkError(const char* what)
{
    if (m_lost)
        return;
    const int error = wl_display_get_error(m_display.get());
    if (error == 0 && (errno == EAGAIN || errno == EINTR))
        return;
    m_lost = true;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    const wl_interface* interface = nullptr;
    quint32 id = 0;
    const quint32 code = wl_display_get_protocol_error(m_display.get(), &interface, &id);
    if (error == EPROTO && interface) {
        ORVEX_WARN().nospace() << "Wayland: the compositor ended the connection for a protocol "
                                  "error while "
                               << what << " (" << interface->name << "@" << id << ", code " << code
                               << ")";
    } else {
        ORVEX_WARN().nospace() << "Wayland: lost the connection to the compositor while " << what
                               << " (" << std::strerror(error ? error : errno) << ")";
    }
    Q_EMIT lost();
}

void WaylandConnection::onGlobal(
    void* data, wl_registry*, quint32 name, const char* interface, quint32 version)
{
    auto* self = static_cast<WaylandConnection*>(data);
    const Global global { name, QByteArray(interface), version };
    self->m_globals.append(global);
    if (self->m_ready)
        Q_EMIT self->globalAdded(global);
}

void WaylandConnection::onGlobalRemove(void* data, wl_registry*, quint32 name)
{
    auto* self = static_cast<WaylandConnection*>(data);
    const auto it = std::find_if(self->m_globals.begin(), self->m_globals.end(),
        [name](const Global& global) { return global.name == name; });
    if (it == self->m_globals.end())
        return;
    const Global global = *it;
    self->m_globals.erase(it);
    Q_EMIT self->globalRemoved(global);
}

void WaylandConnection::onInitialSync(void* data, wl_callback*, quint32)
{
    auto* self = static_cast<WaylandConnection*>(data);
    self->m_initialSync.reset();
    self->m_ready = true;
    Q_EMIT self->ready();
}
