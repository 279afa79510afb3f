#pragma once

#include "platform/NativeWindows.h"
#include "platform/linux/wayland/WaylandConnection.h"

#include <memory>
#include <vector>

struct wl_array;
struct wl_output;
struct wl_seat;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

// The compositor's list of toplevels through wlr-foreign-toplevel-management (sway, Hyprland,
// labwc, ...), with activation through the first seat and the protocol's close request.
// The list follows the global: missing, withdrawn or lost with the connection, it is empty
// and says so once in the log.
class WlrForeignToplevels : public NativeWindows
{
    Q_OBJECT
public:
    // The connection must outlive the list.
    explicit WlrForeignToplevels(WaylandConnection* connection, QObject* parent = nullptr);
    ~WlrForeignToplevels() override;

    bool isAvailable() const override { return m_manager != nullptr; }
    QString unavailableReason() const override;
    QList<Window> windows() const override;
    bool activate(quint64 id) override;
    bool close(quint64 id) override;

private:
    struct Toplevel;
    struct ManagerDeleter
    {
        void operator()(zwlr_foreign_toplevel_manager_v1* manager) const;
    };
    struct SeatDeleter
    {
        void operator()(wl_seat* seat) const;
    };

    void bindGlobals();
    void dropManager(const QString& reason);
    Toplevel* find(quint64 id) const;

    static void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager,
        zwlr_foreign_toplevel_handle_v1* handle);
    static void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
    static void onTitle(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title);
    static void onAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId);
    static void onOutput(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_output* output);
    static void onState(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* state);
    static void onDone(void* data, zwlr_foreign_toplevel_handle_v1* handle);
    static void onClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle);
    static void onParent(void* data, zwlr_foreign_toplevel_handle_v1* handle,
        zwlr_foreign_toplevel_handle_v1* parent);

    WaylandConnection* m_connection;
    std::unique_ptr<zwlr_foreign_toplevel_manager_v1, ManagerDeleter> m_manager;
    std::unique_ptr<wl_seat, SeatDeleter> m_seat;
    quint32 m_managerName = 0;
    std::vector<std::unique_ptr<Toplevel>> m_toplevels;
    quint64 m_nextId = 1;
    QString m_reason;
};
