#pragma once

#include "platform/OverlaySurfaces.h"
#include "platform/linux/wayland/LayerShellSurface.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandProxy.h"
#include "platform/linux/wayland/XkbKeyboard.h"

#include <map>
#include <memory>

struct wl_array;
struct wl_keyboard;
struct wl_pointer;
struct wl_seat;

// Overlay surfaces through wlr-layer-shell (sway and the other wlroots compositors, KWin,
// Hyprland), with the first seat's pointer and keyboard handed to the surface they are on.
// Each showing makes its surfaces anew and hiding destroys them, which costs less than
// keeping them ready: the compositor tells a new surface where the pointer is at once.
// Without the layer shell, the viewporter or shared memory, or once the connection is lost,
// it is unavailable and says so once in the log.
class LayerShellOverlay : public OverlaySurfaces
{
    Q_OBJECT
public:
    // The connection must outlive the service.
    explicit LayerShellOverlay(WaylandConnection* connection, QObject* parent = nullptr);
    ~LayerShellOverlay() override;

    bool isAvailable() const override { return m_available; }
    QString unavailableReason() const override { return m_available ? QString() : m_reason; }
    void show(QWidget* window) override;
    void hide(QWidget* window) override;
    bool isShown(const QWidget* window) const override;
    void setOpacity(QWidget* window, double opacity) override;
    std::optional<QPoint> pointerLocation() const override;

private:
    void bindGlobals();
    void dropEverything(const QString& reason);
    void setSeatCapabilities(quint32 capabilities);
    LayerShellSurface* surfaceFor(const wl_surface* surface) const;

    static void onCapabilities(void* data, wl_seat* seat, quint32 capabilities);
    static void onSeatName(void* data, wl_seat* seat, const char* name);
    static void onPointerEnter(
        void* data, wl_pointer* pointer, quint32 serial, wl_surface* surface, qint32 x, qint32 y);
    static void onPointerLeave(
        void* data, wl_pointer* pointer, quint32 serial, wl_surface* surface);
    static void onPointerMotion(void* data, wl_pointer* pointer, quint32 time, qint32 x, qint32 y);
    static void onPointerButton(void* data, wl_pointer* pointer, quint32 serial, quint32 time,
        quint32 button, quint32 state);
    static void onKeymap(void* data, wl_keyboard* keyboard, quint32 format, int fd, quint32 size);
    static void onKeyboardEnter(
        void* data, wl_keyboard* keyboard, quint32 serial, wl_surface* surface, wl_array* keys);
    static void onKeyboardLeave(
        void* data, wl_keyboard* keyboard, quint32 serial, wl_surface* surface);
    static void onKey(void* data, wl_keyboard* keyboard, quint32 serial, quint32 time, quint32 key,
        quint32 state);
    static void onModifiers(void* data, wl_keyboard* keyboard, quint32 serial, quint32 depressed,
        quint32 latched, quint32 locked, quint32 group);

    WaylandConnection* m_connection;
    LayerShellSurface::Globals m_globals;
    WaylandProxy<wl_compositor> m_compositor;
    WaylandProxy<wl_subcompositor> m_subcompositor;
    WaylandProxy<wl_shm> m_shm;
    WaylandProxy<zwlr_layer_shell_v1> m_layerShell;
    WaylandProxy<wp_viewporter> m_viewporter;
    WaylandProxy<wl_seat> m_seat;
    WaylandProxy<wl_pointer> m_pointer;
    WaylandProxy<wl_keyboard> m_keyboard;
    XkbKeyboard m_xkb;
    std::map<const QWidget*, std::unique_ptr<LayerShellSurface>> m_surfaces;
    const wl_surface* m_pointerSurface = nullptr;
    const wl_surface* m_keyboardSurface = nullptr;
    bool m_available = false;
    QString m_reason;
};
