#include "platform/linux/wayland/WaylandProxy.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>
#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>
// The protocol names a parameter "namespace", which C++ reserves.
#define namespace layerNamespace
#include <wlr-layer-shell-unstable-v1-client-protocol.h>
#undef namespace

#define ORVEX_WAYLAND_DESTROY(type, destroy)                                                       \
    template<> void WaylandDestroy<type>::operator()(type* proxy) const                            \
    {                                                                                              \
        if (proxy)                                                                                 \
            destroy(proxy);                                                                        \
    }

ORVEX_WAYLAND_DESTROY(wl_callback, wl_callback_destroy)
ORVEX_WAYLAND_DESTROY(wl_compositor, wl_compositor_destroy)
ORVEX_WAYLAND_DESTROY(wl_keyboard, wl_keyboard_destroy)
ORVEX_WAYLAND_DESTROY(wl_pointer, wl_pointer_destroy)
ORVEX_WAYLAND_DESTROY(wl_seat, wl_seat_destroy)
ORVEX_WAYLAND_DESTROY(wl_shm, wl_shm_destroy)
ORVEX_WAYLAND_DESTROY(wl_subcompositor, wl_subcompositor_destroy)
ORVEX_WAYLAND_DESTROY(wl_subsurface, wl_subsurface_destroy)
ORVEX_WAYLAND_DESTROY(wl_surface, wl_surface_destroy)
ORVEX_WAYLAND_DESTROY(wp_viewport, wp_viewport_destroy)
ORVEX_WAYLAND_DESTROY(wp_viewporter, wp_viewporter_destroy)
ORVEX_WAYLAND_DESTROY(zwlr_foreign_toplevel_handle_v1, zwlr_foreign_toplevel_handle_v1_destroy)
ORVEX_WAYLAND_DESTROY(zwlr_foreign_toplevel_manager_v1, zwlr_foreign_toplevel_manager_v1_destroy)
ORVEX_WAYLAND_DESTROY(zwlr_layer_shell_v1, zwlr_layer_shell_v1_destroy)
ORVEX_WAYLAND_DESTROY(zwlr_layer_surface_v1, zwlr_layer_surface_v1_destroy)
