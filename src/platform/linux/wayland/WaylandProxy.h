#pragma once

#include <memory>

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

// Owns one Wayland object of ours: its protocol's destroy request runs when the owner goes.
template<class T> struct WaylandDestroy
{
    void operator()(T* proxy) const;
};

template<class T> using WaylandProxy = std::unique_ptr<T, WaylandDestroy<T>>;

// One for each kind of object the client makes (WaylandProxy.cpp).
template<> void WaylandDestroy<wl_callback>::operator()(wl_callback* proxy) const;
template<> void WaylandDestroy<wl_compositor>::operator()(wl_compositor* proxy) const;
template<> void WaylandDestroy<wl_keyboard>::operator()(wl_keyboard* proxy) const;
template<> void WaylandDestroy<wl_pointer>::operator()(wl_pointer* proxy) const;
template<> void WaylandDestroy<wl_seat>::operator()(wl_seat* proxy) const;
template<> void WaylandDestroy<wl_shm>::operator()(wl_shm* proxy) const;
template<> void WaylandDestroy<wl_subcompositor>::operator()(wl_subcompositor* proxy) const;
template<> void WaylandDestroy<wl_subsurface>::operator()(wl_subsurface* proxy) const;
template<> void WaylandDestroy<wl_surface>::operator()(wl_surface* proxy) const;
template<> void WaylandDestroy<wp_viewport>::operator()(wp_viewport* proxy) const;
template<> void WaylandDestroy<wp_viewporter>::operator()(wp_viewporter* proxy) const;
template<>
void WaylandDestroy<zwlr_foreign_toplevel_handle_v1>::operator()(
    zwlr_foreign_toplevel_handle_v1* proxy) const;
template<>
void WaylandDestroy<zwlr_foreign_toplevel_manager_v1>::operator()(
    zwlr_foreign_toplevel_manager_v1* proxy) const;
template<> void WaylandDestroy<zwlr_layer_shell_v1>::operator()(zwlr_layer_shell_v1* proxy) const;
template<>
void WaylandDestroy<zwlr_layer_surface_v1>::operator()(zwlr_layer_surface_v1* proxy) const;
