#pragma once

#include "foundation/LogFlood.h"
#include "messaging/UnixStreamServer.h"

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// One process of a program per user and X display (orvex, and the toolkit beside it). The
// first process holds a lock and listens on a local socket in the user's runtime directory; a
// later one hands its URLs over, or without URLs asks the running one to come forward, and
// exits. At most a few connections are served at once (InstanceConnection), so idle ones
// cannot use up the program's descriptors; when all are taken, the oldest makes room.
class InstanceConnection;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    using UrlHandler = std::function<void(const QString& urlString)>;
    using ActivationHandler = std::function<void()>;

    // key tells instances apart, e.g. the display name; program names them in the log.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr,
        const QString& program = QStringLiteral("orvex"));
    ~SingleInstance() override;

    // The URLs among a launch's arguments (after the program, not options), to hand over.
    static QStringList urlArguments(const QStringList& arguments);
    // The key of an X display name: ":0", ":0.0" and "unix:0" are one display.
    static QString keyForDisplay(const QString& display);

    // Takes the lock and starts listening; false when another instance holds it, or when the
    // lock cannot be made (claimError() then says why). A lock file that names no running
    // process while nobody answers on the socket is stale and taken over.
    bool claim();
    // Why the last claim() failed when no other instance holds the lock; empty otherwise.
    QString claimError() const { return m_claimError; }
    // The process that holds the lock of key now, or 0 when none does.
    static qint64 runningProcessId(const QString& key);
    // Delivers urls to the running instance; true once it confirmed them.
    bool sendToRunningInstance(const QStringList& urls, int timeoutMs = 5000);
    // Asks the running instance to show itself, as a second launch from the application
    // menu does; true once it confirmed.
    bool activateRunningInstance(int timeoutMs = 5000);
    // Asks the running instance to show its ring at the pointer, as its shortcut does (a ring
    // shown already under the pointer goes away); true once it confirmed.
    bool showRingInRunningInstance(int timeoutMs = 5000);

    // URLs received before a handler is set wait for it.
    void setUrlHandler(UrlHandler handler);
    void enqueueUrl(const QString& urlString);
    // An activation asked for before a handler is set waits for it (several count once).
    void setActivationHandler(ActivationHandler handler);
    void requestActivation();
    // Likewise for the requests to show the ring.
    void setShowRingHandler(ActivationHandler handler);
    void requestShowRing();

    // While a URL handed over by another process is being handled: that process, as the kernel
    // names the socket's peer. 0 otherwise, and for the URLs this process was started with.
    qint64 senderProcessId() const { return m_senderProcessId; }

    QString socketPath() const { return m_socketPath; }
    static QString socketPathFor(const QString& key);

    // A URL as the log tells of it: its scheme and length, never what it carries (scripts).
    static QString describeUrl(const QString& urlString);

private:
    void acceptConnections();
    void logRefusal(const QString& reason);
    bool sendLines(const QList<QByteArray>& lines, int timeoutMs);
    bool takeOverStaleLock();
    QString lockFailure() const;

    QString m_program;
    QString m_socketPath;
    QLockFile m_lock;
    UnixStreamServer m_server;
    UrlHandler m_handler;
    QStringList m_pending;
    ActivationHandler m_activationHandler;
    bool m_activationPending = false;
    ActivationHandler m_showRingHandler;
    bool m_showRingPending = false;
    QList<QPointer<InstanceConnection>> m_connections;
    LogFlood m_receivedLog { QStringLiteral("received URL") };
    qint64 m_senderProcessId = 0;
    QString m_claimError;
    // One line for a burst of refused or dropped connections, not one each.
    bool m_refusalLogged = false;
};
