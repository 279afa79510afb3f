/*
 * Gives values from GLib's C interface one owner that releases them with the matching call when it
 * leaves scope, on early returns too. Wrap only what the caller owns: a borrowed pointer would be
 * released twice.
 */
#pragma once

#include <gio/gio.h>
#include <memory>

// Owning pointers for GLib and GIO values.
struct GObjectUnref
{
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template<class T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree
{
    void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

struct GErrorFree
{
    void operator()(GError* error) const
    {
        if (error)
            g_error_free(error);
    }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GObjectListFree
{
    // Drops one reference for each node and then the nodes, so the list must own its objects.
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using GObjectListPtr = std::unique_ptr<GList, GObjectListFree>;

struct GVariantUnref
{
    void operator()(GVariant* value) const
    {
        if (value)
            g_variant_unref(value);
    }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;
