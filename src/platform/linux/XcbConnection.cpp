#include "platform/linux/XcbConnection.h"

#include "foundation/Log.h"
#include "platform/linux/XcbProtocol.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include <cstdlib>

XcbConnection::XcbConnection(const QByteArray& displayName, QObject* parent)
    : QObject(parent)
    , m_displayName(displayName)
{
    open();
}

XcbConnection::~XcbConnection()
{
    close();
}

bool XcbConnection::reconnect()
{
    if (m_connection)
        return true;
    if (!open())
        return false;
    ORVEX_LOG() << "X connection restored";
    Q_EMIT reconnected();
    return true;
}

bool XcbConnection::open()
{
    int screenNumber = 0;
    xcb_connection_t* connection
        = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        ORVEX_WARN() << "cannot connect to the X display"
                     << (m_displayName.isEmpty() ? qgetenv("DISPLAY") : m_displayName);
        // xcb_connect() returns an object even when it fails, and that too has to be released.
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = rootWindow(connection, screenNumber);
    if (root == XCB_WINDOW_NONE) {
        xcb_disconnect(connection);
        return false;
    }
    m_connection = connection;
    m_root = root;

    m_notifier = std::make_unique<QSocketNotifier>(
        xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &XcbConnection::readEvents);
    // Replies to our own requests can pull events into the queue without the socket waking us.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        m_aboutToBlock = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            &XcbConnection::dispatchQueued);
    }
    return true;
}

void XcbConnection::close()
{
    disconnect(m_aboutToBlock);
    // The notifier goes first, since xcb_disconnect() closes the descriptor it watches.
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
    m_root = 0;
}

void XcbConnection::readEvents()
{
    dispatch(xcb_poll_for_event);
}

void XcbConnection::dispatchQueued()
{
    dispatch(xcb_poll_for_queued_event);
}

void XcbConnection::dispatch(xcb_generic_event_t* (*next)(xcb_connection_t*))
{
    while (m_connection) {
        xcb_generic_event_t* e = next(m_connection);
        if (!e)
            break;
        if (!logIfError(e))
            Q_EMIT event(e);
        std::free(e);
    }
    checkError();
}

void XcbConnection::checkError()
{
    if (!m_connection)
        return;
    const int error = xcb_connection_has_error(m_connection);
    if (!error)
        return;
    ORVEX_WARN() << "X connection lost (error" << error << ")";
    // Closed before the signal, so that a listener already finds isConnected() false and can call
    // reconnect() from its slot.
    close();
    Q_EMIT lost();
}
