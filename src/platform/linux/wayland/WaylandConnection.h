#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class QSocketNotifier;
struct wl_callback;
struct wl_display;
struct wl_interface;
struct wl_registry;

// The program's own connection to the Wayland compositor, read on the main thread through
// Qt's event loop and never waited on: events are read when the socket has some, requests
// go out when the loop is about to sleep (or on flush()). The compositor's globals arrive
// after construction; ready() tells when the first list is complete. When the compositor
// goes away or ends the connection for a protocol error, lost() is emitted once and the
// connection stays down; objects made on it may still be destroyed.
class WaylandConnection : public QObject
{
    Q_OBJECT
public:
    struct Global
    {
        quint32 name = 0;
        QByteArray interface;
        quint32 version = 0;
    };

    // An empty name means $WAYLAND_DISPLAY (or its default).
    explicit WaylandConnection(const QByteArray& socketName = {}, QObject* parent = nullptr);
    ~WaylandConnection() override;

    bool isConnected() const { return m_display != nullptr && !m_lost; }
    bool isReady() const { return m_ready; }
    wl_display* display() const { return m_display.get(); }

    QList<Global> globals() const { return m_globals; }
    std::optional<Global> global(const QByteArray& interface) const;
    // Binds the global of that name at the highest version both sides know; nullptr when
    // the compositor has no such global or the connection is down.
    void* bind(const Global& global, const wl_interface* interface, quint32 maxVersion);
    // The first global of the interface, bound as above.
    void* bind(const wl_interface* interface, quint32 maxVersion);
    template<class T> T* bind(const wl_interface* interface, quint32 maxVersion)
    {
        return static_cast<T*>(bind(interface, maxVersion));
    }

    // Sends the requests made so far, without waiting for the compositor.
    void flush();
    // Reads and hands out whatever the compositor has sent, without waiting for more.
    void readEvents();

Q_SIGNALS:
    void ready();
    void globalAdded(const WaylandConnection::Global& global);
    void globalRemoved(const WaylandConnection::Global& global);
    void lost();

private:
    struct DisplayDeleter
    {
        void operator()(wl_display* display) const;
    };
    struct RegistryDeleter
    {
        void operator()(wl_registry* registry) const;
    };
    struct CallbackDeleter
    {
        void operator()(wl_callback* callback) const;
    };

    static void onGlobal(
        void* data, wl_registry* registry, quint32 name, const char* interface, quint32 version);
    static void onGlobalRemove(void* data, wl_registry* registry, quint32 name);
    static void onInitialSync(void* data, wl_callback* callback, quint32 serial);
    void dispatchPending();
    void checkError(const char* what);

    std::unique_ptr<wl_display, DisplayDeleter> m_display;
    std::unique_ptr<wl_registry, RegistryDeleter> m_registry;
    std::unique_ptr<wl_callback, CallbackDeleter> m_initialSync;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    QMetaObject::Connection m_aboutToBlock;
    QList<Global> m_globals;
    bool m_ready = false;
    bool m_lost = false;
};
