#pragma once

#include "foundation/Notification.h"

#include <QObject>

#include <functional>
#include <vector>

// The process-wide notification centre. Observers are registered under an owner and are
// removed together when the owner is destroyed, so nobody is called after its death.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // name empty: every notification. sender null: from any object.
    void addObserver(QObject* owner, const QString& name, const QObject* sender, Handler handler);
    void addObserver(QObject* owner, const QString& name, Handler handler)
    {
        addObserver(owner, name, nullptr, std::move(handler));
    }
    // name empty: every registration of the owner.
    void removeObserver(QObject* owner, const QString& name = {});

    void post(const QString& name, const QObject* object = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

    int observerCount() const { return int(m_observers.size()); }

private:
    struct Observer
    {
        quint64 id;
        QObject* owner;
        QString name;
        const QObject* sender;
        Handler handler;
    };

    void forgetOwner(QObject* owner);

    std::vector<Observer> m_observers;
    quint64 m_nextId = 1;
};
