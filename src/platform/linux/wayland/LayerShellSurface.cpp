#include "platform/linux/wayland/LayerShellSurface.h"

#include "foundation/Log.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandShmBuffer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <viewporter-client-protocol.h>
#include <wayland-client.h>
// The protocol names a parameter "namespace", which C++ reserves.
#define namespace layerNamespace
#include <wlr-layer-shell-unstable-v1-client-protocol.h>
#undef namespace

namespace {

const char kNamespace[] = "orvex-ring";

qint64 monotonicNanoseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

LayerShellSurface::LayerShellSurface(
    WaylandConnection* connection, const Globals& globals, QWidget* window)
    : m_connection(connection)
    , m_globals(globals)
    , m_window(window)
{
    static const zwlr_layer_surface_v1_listener layerListener { &LayerShellSurface::onConfigure,
        &LayerShellSurface::onClosed };
    m_base.reset(wl_compositor_create_surface(m_globals.compositor));
    // No output named: the compositor puts it on the one it deems current, under the pointer
    // or with the keyboard.
    m_layer.reset(zwlr_layer_shell_v1_get_layer_surface(m_globals.layerShell, m_base.get(), nullptr,
        ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kNamespace));
    zwlr_layer_surface_v1_add_listener(m_layer.get(), &layerListener, this);
    zwlr_layer_surface_v1_set_anchor(m_layer.get(),
        ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
            | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(m_layer.get(), 0, 0);
    // Over panels too, not beside them.
    zwlr_layer_surface_v1_set_exclusive_zone(m_layer.get(), -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        m_layer.get(), ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    m_viewport.reset(wp_viewporter_get_viewport(m_globals.viewporter, m_base.get()));
    wl_surface_commit(m_base.get());
    m_connection->flush();
}

LayerShellSurface::~LayerShellSurface()
{
    if (m_hoverTarget) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_hoverTarget, &leave);
    }
    // Children before parents: the subsurface role before its surface, the ring before the
    // surface it stands on.
    m_frame.reset();
    m_subsurface.reset();
    m_ring.reset();
    m_viewport.reset();
    m_layer.reset();
    m_base.reset();
    m_connection->flush();
}

bool LayerShellSurface::owns(const wl_surface* surface) const
{
    return surface && (surface == m_base.get() || surface == m_ring.get());
}

void LayerShellSurface::setOpacity(double opacity)
{
    if (qFuzzyCompare(m_opacity, opacity))
        return;
    m_opacity = opacity;
    if (m_placed)
        paint();
}

void LayerShellSurface::onConfigure(
    void* data, zwlr_layer_surface_v1* surface, quint32 serial, quint32 width, quint32 height)
{
    auto* self = static_cast<LayerShellSurface*>(data);
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    self->m_outputSize = QSize(int(width), int(height));
    if (!self->m_clear) {
        self->m_clear = std::make_unique<WaylandShmBuffer>(self->m_globals.shm, QSize(1, 1));
        if (self->m_clear->isValid())
            self->m_clear->image().fill(Qt::transparent);
    }
    if (self->m_outputSize.isEmpty() || !self->m_clear->isValid())
        return;
    // A pixel stretched over the output: what catches the pointer costs four bytes.
    wp_viewport_set_destination(self->m_viewport.get(), int(width), int(height));
    wl_surface_attach(self->m_base.get(), self->m_clear->buffer(), 0, 0);
    wl_surface_damage_buffer(self->m_base.get(), 0, 0, 1, 1);
    wl_surface_commit(self->m_base.get());
    if (!self->m_ring) {
        // Made once the output surface is mapped: a compositor may not follow the commits of
        // a subsurface that was there before (sway repaints none of them).
        self->m_ring.reset(wl_compositor_create_surface(self->m_globals.compositor));
        self->m_subsurface.reset(wl_subcompositor_get_subsurface(
            self->m_globals.subcompositor, self->m_ring.get(), self->m_base.get()));
        // The ring repaints on its own; only its position waits for the output surface.
        wl_subsurface_set_desync(self->m_subsurface.get());
    }
    self->m_configured = true;
    self->m_connection->flush();
}

void LayerShellSurface::onClosed(void* data, zwlr_layer_surface_v1*)
{
    Q_EMIT static_cast<LayerShellSurface*>(data)->closed();
}

void LayerShellSurface::pointerEntered(wl_surface* surface, QPointF position)
{
    if (surface == m_ring.get()) {
        m_pointerOnRing = true;
        pointerMoved(position);
        return;
    }
    m_pointerOnRing = false;
    m_outputPointer = position;
    if (!m_placed)
        place(position);
}

std::optional<QPoint> LayerShellSurface::pointerLocation() const
{
    if (!m_window)
        return std::nullopt;
    if (m_pointerOnRing)
        return m_window->mapToGlobal(m_pointer.toPoint());
    // Still over the output surface: after placing it takes no more input, so the pointer
    // stays where it entered until it moves onto the ring or away.
    if (m_outputPointer)
        return outputOrigin() + m_outputPointer->toPoint();
    return std::nullopt;
}

void LayerShellSurface::place(QPointF outputPoint)
{
    if (!m_window || !m_configured)
        return;
    const QSize size = m_window->size();
    const int x = std::clamp(int(outputPoint.x()) - size.width() / 2, 0,
        std::max(0, m_outputSize.width() - size.width()));
    const int y = std::clamp(int(outputPoint.y()) - size.height() / 2, 0,
        std::max(0, m_outputSize.height() - size.height()));
    m_ringPosition = QPoint(x, y);
    m_window->move(outputOrigin() + m_ringPosition);
    m_placed = true;
    wl_subsurface_set_position(m_subsurface.get(), x, y);
    // From now on the pointer reaches what lies under the transparent part; only the ring
    // takes it.
    wl_region* none = wl_compositor_create_region(m_globals.compositor);
    wl_surface_set_input_region(m_base.get(), none);
    wl_region_destroy(none);
    paint();
    wl_surface_commit(m_base.get());
    m_connection->flush();
    Q_EMIT placed();
}

QPoint LayerShellSurface::outputOrigin() const
{
    // The toolkit's screens are XWayland's outputs, laid out as the compositor lays them out.
    const QScreen* screen = m_window ? m_window->screen() : nullptr;
    return screen ? screen->geometry().topLeft() : QPoint();
}

WaylandShmBuffer* LayerShellSurface::freeBuffer()
{
    const QSize size = m_window->size();
    for (auto& buffer : m_buffers) {
        if (buffer && buffer->size() != size && !buffer->busy())
            buffer.reset();
        if (!buffer) {
            buffer = std::make_unique<WaylandShmBuffer>(m_globals.shm, size);
            buffer->setReleaseHandler([this] {
                if (m_paintWaiting)
                    paint();
            });
        }
        if (buffer->isValid() && !buffer->busy())
            return buffer.get();
    }
    return nullptr;
}

void LayerShellSurface::paint()
{
    if (!m_window || !m_placed || m_window->size().isEmpty())
        return;
    WaylandShmBuffer* buffer = freeBuffer();
    m_paintWaiting = buffer == nullptr;
    if (!buffer) {
        return;
    }
    QImage& image = buffer->image();
    image.fill(Qt::transparent);
    m_window->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (m_opacity < 1.0) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(image.rect(), QColor::fromRgbF(0, 0, 0, std::max(0.0, m_opacity)));
    }
    // One frame request at a time: replacing it would never hear of the frame before.
    static const wl_callback_listener frameListener { &LayerShellSurface::onFrame };
    if (!m_frame) {
        m_frame.reset(wl_surface_frame(m_ring.get()));
        wl_callback_add_listener(m_frame.get(), &frameListener, this);
    }
    buffer->markBusy();
    wl_surface_attach(m_ring.get(), buffer->buffer(), 0, 0);
    wl_surface_damage_buffer(m_ring.get(), 0, 0, image.width(), image.height());
    wl_surface_commit(m_ring.get());
    m_connection->flush();
}

void LayerShellSurface::onFrame(void* data, wl_callback*, quint32)
{
    auto* self = static_cast<LayerShellSurface*>(data);
    self->m_frame.reset();
    if (!self->m_firstFrameShown) {
        // For the benchmark, which compares it with the moment it asked for the ring.
        self->m_firstFrameShown = true;
        ORVEX_EVENT() << "ring's first frame shown at" << monotonicNanoseconds();
    }
    // Hover, highlights and animations change the widget without telling: it is painted
    // again at every frame the compositor asks for while it is shown.
    self->paint();
}

void LayerShellSurface::pointerMoved(QPointF position)
{
    if (!m_pointerOnRing) {
        m_outputPointer = position;
        return;
    }
    if (!m_window)
        return;
    m_pointer = position;
    QWidget* under = m_window->childAt(position.toPoint());
    if (!under)
        under = m_window;
    if (under != m_hoverTarget) {
        if (m_hoverTarget) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(m_hoverTarget, &leave);
        }
        m_hoverTarget = under;
        const QPointF local = under->mapFrom(m_window, position);
        QEnterEvent enter(local, position, m_window->mapToGlobal(position));
        QApplication::sendEvent(under, &enter);
    }
    sendMouse(QEvent::MouseMove, position, Qt::NoButton, Qt::NoModifier);
}

void LayerShellSurface::pointerLeft()
{
    m_pointerOnRing = false;
    if (m_hoverTarget) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_hoverTarget, &leave);
        m_hoverTarget = nullptr;
    }
}

void LayerShellSurface::pointerButton(
    Qt::MouseButton button, bool pressed, Qt::KeyboardModifiers modifiers)
{
    if (!m_window)
        return;
    if (!m_pointerOnRing)
        return;
    if (pressed)
        m_buttons |= button;
    else
        m_buttons &= ~button;
    sendMouse(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, m_pointer, button,
        modifiers);
}

void LayerShellSurface::sendMouse(
    QEvent::Type type, QPointF ringPoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // As the toolkit does: a press grabs the pointer for its widget until every button is up.
    QWidget* target = m_pressTarget;
    if (!target) {
        target = m_window->childAt(ringPoint.toPoint());
        if (!target)
            target = m_window;
    }
    if (type == QEvent::MouseButtonPress && !m_pressTarget)
        m_pressTarget = target;
    const QPointF local = target->mapFrom(m_window, ringPoint);
    QMouseEvent event(
        type, local, ringPoint, m_window->mapToGlobal(ringPoint), button, m_buttons, modifiers);
    QApplication::sendEvent(target, &event);
    if (type == QEvent::MouseButtonRelease && m_buttons == Qt::NoButton)
        m_pressTarget = nullptr;
}

void LayerShellSurface::key(const XkbKeyboard::Key& key, bool pressed, quint32 time)
{
    if (!m_window)
        return;
    QWidget* target = m_window->focusWidget();
    if (!target)
        target = m_window;
    QKeyEvent event(
        pressed ? QEvent::KeyPress : QEvent::KeyRelease, key.key, key.modifiers, key.text);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
}
