#pragma once

#include <memory>

// Owns one Wayland object of ours: the protocol's destroy request (or wl_proxy_destroy for
// objects without one) runs when the owner goes. WaylandProxy<wl_surface, wl_surface_destroy>.
template<auto Destroy> struct WaylandProxyDeleter
{
    template<class T> void operator()(T* proxy) const
    {
        if (proxy)
            Destroy(proxy);
    }
};

template<class T, auto Destroy>
using WaylandProxy = std::unique_ptr<T, WaylandProxyDeleter<Destroy>>;
