#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <xcb/xcb.h>

class QSocketNotifier;

// A connection of the program's own to the X server, beside Qt's, read on the main thread.
// Input listening and the global hot keys share it. When the server connection breaks it says
// so once and stays down until reconnect() succeeds.
class XcbConnection : public QObject
{
    Q_OBJECT
public:
    // An empty name means $DISPLAY.
    explicit XcbConnection(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~XcbConnection() override;

    bool isConnected() const { return m_connection != nullptr; }
    // Answers whether the connection is up afterwards.
    bool reconnect();

    xcb_connection_t* handle() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // Hands out the events already read, as replies to our requests can pull some in; runs
    // whenever the event loop is about to wait.
    void dispatchQueued();
    // Reads what the server has sent so far and hands it out, for callers that need the
    // latest state before the event loop runs again.
    void readEvents();

Q_SIGNALS:
    // Every event read, synchronously; the event is freed afterwards.
    void event(const xcb_generic_event_t* event);
    void lost();
    void reconnected();

private:
    bool open();
    void close();
    // Hands out the events that next (reading the socket or not) gives, until it gives none.
    void dispatch(xcb_generic_event_t* (*next)(xcb_connection_t*));
    void checkError();

    QByteArray m_displayName;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QMetaObject::Connection m_aboutToBlock;
};
