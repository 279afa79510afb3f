#pragma once

#include "foundation/FileDescriptor.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QSocketNotifier;

// Hands lines to the running instance of a program over its single-instance socket from the
// event loop, without ever waiting in it: connects, writes as the socket takes it, reads the
// answer, and tries again while the instance is not listening yet or busy with as many
// connections as it serves. Tells once, by the deadline at the latest, how it went.
class InstanceDelivery : public QObject
{
    Q_OBJECT
public:
    // confirmed: the instance answered "ok"; otherwise error says why not.
    using Done = std::function<void(bool confirmed, const QString& error)>;

    // Starts at once and deletes itself when done; done is called from the event loop.
    static void deliver(const QString& socketPath, const QList<QByteArray>& lines,
        std::chrono::milliseconds timeout, Done done);

private:
    InstanceDelivery(const QString& socketPath, QByteArray message,
        std::chrono::milliseconds timeout, Done done);

    void attempt();
    void retryLater(const QString& error);
    void writeMore();
    void readAnswer();
    void finish(bool confirmed, const QString& error);
    void closeSocket();

    QString m_socketPath;
    QByteArray m_message;
    qsizetype m_written = 0;
    QByteArray m_answer;
    QDeadlineTimer m_deadline;
    Done m_done;
    FileDescriptor m_fd;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QString m_lastError;
    bool m_finished = false;
};
