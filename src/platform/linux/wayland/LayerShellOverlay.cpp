#include "platform/linux/wayland/LayerShellOverlay.h"

#include "foundation/Log.h"

#include <QWidget>

#include <linux/input-event-codes.h>
#include <viewporter-client-protocol.h>
#include <wayland-client.h>
// The protocol names a parameter "namespace", which C++ reserves.
#define namespace layerNamespace
#include <wlr-layer-shell-unstable-v1-client-protocol.h>
#undef namespace
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr quint32 kCompositorVersion = 4; // damage_buffer
constexpr quint32 kLayerShellVersion = 4;
constexpr quint32 kSeatVersion = 5;

Qt::MouseButton qtButton(quint32 button)
{
    switch (button) {
    case BTN_LEFT:
        return Qt::LeftButton;
    case BTN_RIGHT:
        return Qt::RightButton;
    case BTN_MIDDLE:
        return Qt::MiddleButton;
    case BTN_SIDE:
        return Qt::BackButton;
    case BTN_EXTRA:
        return Qt::ForwardButton;
    default:
        return Qt::NoButton;
    }
}

} // namespace

LayerShellOverlay::LayerShellOverlay(WaylandConnection* connection, QObject* parent)
    : OverlaySurfaces(parent)
    , m_connection(connection)
    , m_reason(QStringLiteral("the compositor has not answered yet"))
{
    if (!m_connection->isConnected()) {
        dropEverything(QStringLiteral("there is no connection to the compositor"));
        return;
    }
    if (m_connection->isReady())
        bindGlobals();
    connect(m_connection, &WaylandConnection::ready, this, &LayerShellOverlay::bindGlobals);
    connect(m_connection, &WaylandConnection::globalRemoved, this,
        [this](const WaylandConnection::Global& global) {
            if (global.interface == "zwlr_layer_shell_v1" || global.interface == "wp_viewporter")
                dropEverything(QStringLiteral("the compositor withdrew its layer shell"));
        });
    connect(m_connection, &WaylandConnection::lost, this,
        [this] { dropEverything(QStringLiteral("the connection to the compositor is lost")); });
}

LayerShellOverlay::~LayerShellOverlay()
{
    m_surfaces.clear();
}

void LayerShellOverlay::bindGlobals()
{
    m_compositor.reset(
        m_connection->bind<wl_compositor>(&wl_compositor_interface, kCompositorVersion));
    m_subcompositor.reset(m_connection->bind<wl_subcompositor>(&wl_subcompositor_interface, 1));
    m_shm.reset(m_connection->bind<wl_shm>(&wl_shm_interface, 1));
    m_layerShell.reset(m_connection->bind<zwlr_layer_shell_v1>(
        &zwlr_layer_shell_v1_interface, kLayerShellVersion));
    m_viewporter.reset(m_connection->bind<wp_viewporter>(&wp_viewporter_interface, 1));
    m_seat.reset(m_connection->bind<wl_seat>(&wl_seat_interface, kSeatVersion));
    const char* missing = !m_layerShell ? "no layer shell (wlr-layer-shell)"
        : !m_viewporter                 ? "no viewporter"
        : !m_compositor || !m_subcompositor || !m_shm
        ? "no compositor, subsurfaces or shared memory"
        : !m_seat ? "no seat"
                  : nullptr;
    if (missing) {
        dropEverything(QStringLiteral("the compositor offers %1").arg(QLatin1String(missing)));
        return;
    }
    static const wl_seat_listener seatListener { &LayerShellOverlay::onCapabilities,
        &LayerShellOverlay::onSeatName };
    wl_seat_add_listener(m_seat.get(), &seatListener, this);
    m_globals = { m_compositor.get(), m_subcompositor.get(), m_shm.get(), m_layerShell.get(),
        m_viewporter.get() };
    m_available = true;
    m_reason.clear();
    m_connection->flush();
    Q_EMIT availabilityChanged(true);
}

void LayerShellOverlay::dropEverything(const QString& reason)
{
    const bool wasAvailable = m_available;
    const bool firstWord = m_reason != reason && (wasAvailable || !m_reason.isEmpty());
    m_available = false;
    m_reason = reason;
    std::vector<QWidget*> shown;
    for (const auto& [window, surface] : m_surfaces)
        shown.push_back(surface->window());
    m_surfaces.clear();
    m_pointerSurface = nullptr;
    m_keyboardSurface = nullptr;
    m_pointer.reset();
    m_keyboard.reset();
    m_seat.reset();
    m_globals = {};
    m_viewporter.reset();
    m_layerShell.reset();
    m_shm.reset();
    m_subcompositor.reset();
    m_compositor.reset();
    if (firstWord) {
        ORVEX_WARN().nospace() << "Wayland: " << reason
                               << ": the ring shows on XWayland, above X11 windows only and at "
                                  "the pointer only while it is over one";
    }
    if (wasAvailable)
        Q_EMIT availabilityChanged(false);
    for (QWidget* window : shown)
        Q_EMIT lost(window);
}

void LayerShellOverlay::show(QWidget* window)
{
    if (!m_available || !window)
        return;
    // Shown again elsewhere: the new surface learns where the pointer is now.
    hide(window);
    auto surface = std::make_unique<LayerShellSurface>(m_connection, m_globals, window);
    connect(
        surface.get(), &LayerShellSurface::placed, this, [this, window] { Q_EMIT placed(window); });
    connect(surface.get(), &LayerShellSurface::closed, this, [this, window] {
        hide(window);
        Q_EMIT lost(window);
    });
    m_surfaces.emplace(window, std::move(surface));
}

void LayerShellOverlay::hide(QWidget* window)
{
    const auto it = m_surfaces.find(window);
    if (it == m_surfaces.end())
        return;
    if (it->second->owns(m_pointerSurface))
        m_pointerSurface = nullptr;
    if (it->second->owns(m_keyboardSurface))
        m_keyboardSurface = nullptr;
    // Its signals may be what is running now.
    it->second.release()->deleteLater();
    m_surfaces.erase(it);
    ORVEX_EVENT() << "overlay surface taken down";
}

bool LayerShellOverlay::isShown(const QWidget* window) const
{
    return m_surfaces.count(window) != 0;
}

void LayerShellOverlay::setOpacity(QWidget* window, double opacity)
{
    const auto it = m_surfaces.find(window);
    if (it != m_surfaces.end())
        it->second->setOpacity(opacity);
}

std::optional<QPoint> LayerShellOverlay::pointerLocation() const
{
    const LayerShellSurface* shown = surfaceFor(m_pointerSurface);
    return shown ? shown->pointerLocation() : std::nullopt;
}

LayerShellSurface* LayerShellOverlay::surfaceFor(const wl_surface* surface) const
{
    if (!surface)
        return nullptr;
    for (const auto& [window, shown] : m_surfaces) {
        if (shown->owns(surface))
            return shown.get();
    }
    return nullptr;
}

void LayerShellOverlay::setSeatCapabilities(quint32 capabilities)
{
    static const wl_pointer_listener pointerListener {
        .enter = &LayerShellOverlay::onPointerEnter,
        .leave = &LayerShellOverlay::onPointerLeave,
        .motion = &LayerShellOverlay::onPointerMotion,
        .button = &LayerShellOverlay::onPointerButton,
        .axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
        .frame = [](void*, wl_pointer*) {},
        .axis_source = [](void*, wl_pointer*, uint32_t) {},
        .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
        .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
    };
    static const wl_keyboard_listener keyboardListener {
        .keymap = &LayerShellOverlay::onKeymap,
        .enter = &LayerShellOverlay::onKeyboardEnter,
        .leave = &LayerShellOverlay::onKeyboardLeave,
        .key = &LayerShellOverlay::onKey,
        .modifiers = &LayerShellOverlay::onModifiers,
        .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
    };
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (pointer && !m_pointer) {
        m_pointer.reset(wl_seat_get_pointer(m_seat.get()));
        wl_pointer_add_listener(m_pointer.get(), &pointerListener, this);
    } else if (!pointer) {
        m_pointer.reset();
        m_pointerSurface = nullptr;
    }
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (keyboard && !m_keyboard) {
        m_keyboard.reset(wl_seat_get_keyboard(m_seat.get()));
        wl_keyboard_add_listener(m_keyboard.get(), &keyboardListener, this);
    } else if (!keyboard) {
        m_keyboard.reset();
        m_keyboardSurface = nullptr;
    }
    m_connection->flush();
}

void LayerShellOverlay::onCapabilities(void* data, wl_seat*, quint32 capabilities)
{
    static_cast<LayerShellOverlay*>(data)->setSeatCapabilities(capabilities);
}

void LayerShellOverlay::onSeatName(void*, wl_seat*, const char*) { }

void LayerShellOverlay::onPointerEnter(
    void* data, wl_pointer*, quint32, wl_surface* surface, qint32 x, qint32 y)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    self->m_pointerSurface = surface;
    if (LayerShellSurface* shown = self->surfaceFor(surface))
        shown->pointerEntered(surface, QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
}

void LayerShellOverlay::onPointerLeave(void* data, wl_pointer*, quint32, wl_surface* surface)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    if (LayerShellSurface* shown = self->surfaceFor(surface))
        shown->pointerLeft();
    if (self->m_pointerSurface == surface)
        self->m_pointerSurface = nullptr;
}

void LayerShellOverlay::onPointerMotion(void* data, wl_pointer*, quint32, qint32 x, qint32 y)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    if (LayerShellSurface* shown = self->surfaceFor(self->m_pointerSurface))
        shown->pointerMoved(QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
}

void LayerShellOverlay::onPointerButton(
    void* data, wl_pointer*, quint32, quint32, quint32 button, quint32 state)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    const Qt::MouseButton qt = qtButton(button);
    LayerShellSurface* shown = self->surfaceFor(self->m_pointerSurface);
    if (!shown || qt == Qt::NoButton)
        return;
    shown->pointerButton(qt, state == WL_POINTER_BUTTON_STATE_PRESSED, self->m_xkb.modifiers());
}

void LayerShellOverlay::onKeymap(void* data, wl_keyboard*, quint32 format, int fd, quint32 size)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* text = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            if (!self->m_xkb.setKeymap(QByteArray(static_cast<const char*>(text), int(size))))
                ORVEX_WARN() << "Wayland: cannot read the compositor's key map";
            ::munmap(text, size);
        }
    }
    ::close(fd);
}

void LayerShellOverlay::onKeyboardEnter(
    void* data, wl_keyboard*, quint32, wl_surface* surface, wl_array*)
{
    static_cast<LayerShellOverlay*>(data)->m_keyboardSurface = surface;
}

void LayerShellOverlay::onKeyboardLeave(void* data, wl_keyboard*, quint32, wl_surface* surface)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    if (self->m_keyboardSurface == surface)
        self->m_keyboardSurface = nullptr;
}

void LayerShellOverlay::onKey(
    void* data, wl_keyboard*, quint32, quint32 time, quint32 key, quint32 state)
{
    auto* self = static_cast<LayerShellOverlay*>(data);
    LayerShellSurface* shown = self->surfaceFor(self->m_keyboardSurface);
    if (!shown)
        return;
    shown->key(self->m_xkb.translate(key), state == WL_KEYBOARD_KEY_STATE_PRESSED, time);
}

void LayerShellOverlay::onModifiers(void* data, wl_keyboard*, quint32, quint32 depressed,
    quint32 latched, quint32 locked, quint32 group)
{
    static_cast<LayerShellOverlay*>(data)->m_xkb.updateModifiers(depressed, latched, locked, group);
}
