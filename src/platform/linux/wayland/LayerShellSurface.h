#pragma once

#include "platform/linux/wayland/WaylandProxy.h"
#include "platform/linux/wayland/XkbKeyboard.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class WaylandConnection;
class WaylandShmBuffer;
struct wl_compositor;
struct wl_shm;
struct wl_subcompositor;
struct wp_viewporter;
struct zwlr_layer_shell_v1;

// One widget shown on the overlay layer: a layer surface covering the output, transparent
// (one pixel stretched by the viewporter) and asking for the keyboard, and the widget in a
// subsurface of its own size, placed round the pointer once the compositor tells where it is.
// The widget is painted into shared-memory buffers at the compositor's frame pace, and
// pointer and keys reach it as Qt events.
class LayerShellSurface : public QObject
{
    Q_OBJECT
public:
    struct Globals
    {
        wl_compositor* compositor = nullptr;
        wl_subcompositor* subcompositor = nullptr;
        wl_shm* shm = nullptr;
        zwlr_layer_shell_v1* layerShell = nullptr;
        wp_viewporter* viewporter = nullptr;
    };

    LayerShellSurface(WaylandConnection* connection, const Globals& globals, QWidget* window);
    ~LayerShellSurface() override;

    QWidget* window() const { return m_window; }
    bool owns(const wl_surface* surface) const;
    void setOpacity(double opacity);
    // On the desktop, while the pointer is over one of the surfaces.
    std::optional<QPoint> pointerLocation() const;

    // Surface-local coordinates, as the pointer events carry them.
    void pointerEntered(wl_surface* surface, QPointF position);
    void pointerMoved(QPointF position);
    void pointerLeft();
    void pointerButton(Qt::MouseButton button, bool pressed, Qt::KeyboardModifiers modifiers);
    void key(const XkbKeyboard::Key& key, bool pressed, quint32 time);

Q_SIGNALS:
    void placed();
    // The compositor took the surface away.
    void closed();

private:
    static void onConfigure(
        void* data, zwlr_layer_surface_v1* surface, quint32 serial, quint32 width, quint32 height);
    static void onClosed(void* data, zwlr_layer_surface_v1* surface);
    static void onFrame(void* data, wl_callback* callback, quint32 time);

    void place(QPointF outputPoint);
    void paint();
    WaylandShmBuffer* freeBuffer();
    QPoint outputOrigin() const;
    void sendMouse(QEvent::Type type, QPointF ringPoint, Qt::MouseButton button,
        Qt::KeyboardModifiers modifiers);

    WaylandConnection* m_connection;
    Globals m_globals;
    QPointer<QWidget> m_window;
    WaylandProxy<wl_surface> m_base;
    WaylandProxy<zwlr_layer_surface_v1> m_layer;
    WaylandProxy<wp_viewport> m_viewport;
    WaylandProxy<wl_surface> m_ring;
    WaylandProxy<wl_subsurface> m_subsurface;
    WaylandProxy<wl_callback> m_frame;
    std::unique_ptr<WaylandShmBuffer> m_clear;
    std::array<std::unique_ptr<WaylandShmBuffer>, 2> m_buffers;
    QSize m_outputSize;
    QPoint m_ringPosition; // in the output
    bool m_configured = false;
    bool m_placed = false;
    bool m_pointerOnRing = false;
    // A paint found both buffers with the compositor: the next release paints.
    bool m_paintWaiting = false;
    bool m_firstFrameShown = false;
    double m_opacity = 1.0;
    QPointF m_pointer; // in the ring
    std::optional<QPointF> m_outputPointer; // over the output surface, before placing
    Qt::MouseButtons m_buttons;
    QPointer<QWidget> m_pressTarget;
    QPointer<QWidget> m_hoverTarget;
};
