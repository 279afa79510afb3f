#include "platform/linux/wayland/WlrForeignToplevels.h"

#include "foundation/Log.h"
#include "platform/linux/wayland/WaylandProxy.h"

#include <QCoreApplication>

#include <algorithm>
#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>

namespace {

constexpr quint32 kManagerVersion = 3;
constexpr quint32 kSeatVersion = 1;
const QByteArray kManagerInterface = "zwlr_foreign_toplevel_manager_v1";

} // namespace

struct WlrForeignToplevels::Toplevel
{
    WlrForeignToplevels* owner = nullptr;
    WaylandProxy<zwlr_foreign_toplevel_handle_v1> handle;
    // Events come in batches ended by done: what is shown is the last complete batch.
    Window pending;
    Window shown;
    bool complete = false;
};

void WlrForeignToplevels::ManagerDeleter::operator()(
    zwlr_foreign_toplevel_manager_v1* manager) const
{
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
}

void WlrForeignToplevels::SeatDeleter::operator()(wl_seat* seat) const
{
    wl_seat_destroy(seat);
}

WlrForeignToplevels::WlrForeignToplevels(WaylandConnection* connection, QObject* parent)
    : NativeWindows(parent)
    , m_connection(connection)
    , m_reason(QStringLiteral("the compositor has not answered yet"))
{
    if (!m_connection->isConnected()) {
        dropManager(QStringLiteral("there is no connection to the compositor"));
        return;
    }
    if (m_connection->isReady())
        bindGlobals();
    connect(m_connection, &WaylandConnection::ready, this, &WlrForeignToplevels::bindGlobals);
    connect(m_connection, &WaylandConnection::globalAdded, this,
        [this](const WaylandConnection::Global& global) {
            if (global.interface == kManagerInterface && !m_manager)
                bindGlobals();
        });
    connect(m_connection, &WaylandConnection::globalRemoved, this,
        [this](const WaylandConnection::Global& global) {
            if (m_manager && global.name == m_managerName)
                dropManager(QStringLiteral("the compositor withdrew its window list"));
        });
    connect(m_connection, &WaylandConnection::lost, this,
        [this] { dropManager(QStringLiteral("the connection to the compositor is lost")); });
}

WlrForeignToplevels::~WlrForeignToplevels()
{
    // Handles before the manager that made them.
    m_toplevels.clear();
}

QString WlrForeignToplevels::unavailableReason() const
{
    return isAvailable() ? QString() : m_reason;
}

void WlrForeignToplevels::bindGlobals()
{
    static const zwlr_foreign_toplevel_manager_v1_listener managerListener {
        &WlrForeignToplevels::onToplevel, &WlrForeignToplevels::onFinished
    };
    const auto global = m_connection->global(kManagerInterface);
    if (!global) {
        dropManager(QStringLiteral("the compositor does not list the windows of other "
                                   "applications (no wlr-foreign-toplevel-management)"));
        return;
    }
    m_manager.reset(static_cast<zwlr_foreign_toplevel_manager_v1*>(
        m_connection->bind(*global, &zwlr_foreign_toplevel_manager_v1_interface, kManagerVersion)));
    if (!m_manager)
        return;
    m_managerName = global->name;
    m_reason.clear();
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager.get(), &managerListener, this);
    if (!m_seat)
        m_seat.reset(m_connection->bind<wl_seat>(&wl_seat_interface, kSeatVersion));
    Q_EMIT availabilityChanged(true);
}

void WlrForeignToplevels::dropManager(const QString& reason)
{
    const bool hadWindows = !m_toplevels.empty();
    const bool wasAvailable = m_manager != nullptr;
    const bool firstWord = m_reason != reason;
    m_toplevels.clear();
    m_manager.reset();
    m_managerName = 0;
    m_reason = reason;
    if (firstWord) {
        ORVEX_WARN().nospace() << "Wayland: " << reason
                               << ": native applications are not among the running applications; "
                                  "X11 ones still are";
    }
    if (wasAvailable)
        Q_EMIT availabilityChanged(false);
    if (hadWindows)
        Q_EMIT windowsChanged();
}

QList<NativeWindows::Window> WlrForeignToplevels::windows() const
{
    QList<Window> windows;
    for (const auto& toplevel : m_toplevels) {
        if (toplevel->complete)
            windows.append(toplevel->shown);
    }
    return windows;
}

WlrForeignToplevels::Toplevel* WlrForeignToplevels::find(quint64 id) const
{
    const auto it = std::find_if(m_toplevels.cbegin(), m_toplevels.cend(),
        [id](const auto& toplevel) { return toplevel->shown.id == id; });
    return it == m_toplevels.cend() ? nullptr : it->get();
}

bool WlrForeignToplevels::activate(quint64 id)
{
    Toplevel* toplevel = find(id);
    if (!toplevel || !m_seat || !m_connection->isConnected())
        return false;
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle.get(), m_seat.get());
    m_connection->flush();
    return true;
}

bool WlrForeignToplevels::close(quint64 id)
{
    Toplevel* toplevel = find(id);
    if (!toplevel || !m_connection->isConnected())
        return false;
    zwlr_foreign_toplevel_handle_v1_close(toplevel->handle.get());
    m_connection->flush();
    return true;
}

void WlrForeignToplevels::onToplevel(
    void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
{
    static const zwlr_foreign_toplevel_handle_v1_listener handleListener {
        &WlrForeignToplevels::onTitle,
        &WlrForeignToplevels::onAppId,
        &WlrForeignToplevels::onOutput,
        &WlrForeignToplevels::onOutput,
        &WlrForeignToplevels::onState,
        &WlrForeignToplevels::onDone,
        &WlrForeignToplevels::onClosed,
        &WlrForeignToplevels::onParent,
    };
    auto* self = static_cast<WlrForeignToplevels*>(data);
    auto toplevel = std::make_unique<Toplevel>();
    toplevel->owner = self;
    toplevel->handle.reset(handle);
    toplevel->pending.id = self->m_nextId++;
    toplevel->shown.id = toplevel->pending.id;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &handleListener, toplevel.get());
    self->m_toplevels.push_back(std::move(toplevel));
}

void WlrForeignToplevels::onFinished(void* data, zwlr_foreign_toplevel_manager_v1*)
{
    static_cast<WlrForeignToplevels*>(data)->dropManager(
        QStringLiteral("the compositor stopped listing windows"));
}

void WlrForeignToplevels::onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
{
    static_cast<Toplevel*>(data)->pending.title = QString::fromUtf8(title);
}

void WlrForeignToplevels::onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
{
    static_cast<Toplevel*>(data)->pending.appId = QString::fromUtf8(appId);
}

void WlrForeignToplevels::onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) { }

void WlrForeignToplevels::onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* state)
{
    auto* toplevel = static_cast<Toplevel*>(data);
    toplevel->pending.activated = false;
    const auto* values = static_cast<const uint32_t*>(state->data);
    for (size_t i = 0; i < state->size / sizeof(uint32_t); ++i) {
        if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)
            toplevel->pending.activated = true;
    }
}

void WlrForeignToplevels::onDone(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto* toplevel = static_cast<Toplevel*>(data);
    toplevel->shown = toplevel->pending;
    toplevel->complete = true;
    Q_EMIT toplevel->owner->windowsChanged();
}

void WlrForeignToplevels::onClosed(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto* toplevel = static_cast<Toplevel*>(data);
    WlrForeignToplevels* self = toplevel->owner;
    const bool wasShown = toplevel->complete;
    self->m_toplevels.erase(std::find_if(self->m_toplevels.begin(), self->m_toplevels.end(),
        [toplevel](const auto& other) { return other.get() == toplevel; }));
    if (wasShown)
        Q_EMIT self->windowsChanged();
}

void WlrForeignToplevels::onParent(
    void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*)
{ }
