/*
 * Keeps one flat list of registrations and delivers a posted notification by calling the matching
 * handlers directly, so post returns after they have run. Registrations carry increasing ids,
 * which let a running post recognise them while the list changes under it. One destroyed
 * connection per owner, made with its first registration and cut with its last, clears the list
 * when an owner dies.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, const QObject* sender,
                                     Handler handler)
{
    Q_ASSERT(owner);
    const bool known = std::any_of(m_observers.begin(), m_observers.end(),
                                   [owner](const Observer& o) { return o.owner == owner; });
    // A second connection for the same owner would add nothing, since forgetOwner drops all of its
    // registrations at once.
    if (!known)
        connect(owner, &QObject::destroyed, this, [this, owner] { forgetOwner(owner); });
    m_observers.push_back({ m_nextId++, owner, name, sender, std::move(handler) });
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name)
{
    std::erase_if(m_observers, [&](const Observer& o) {
        return o.owner == owner && (name.isEmpty() || o.name == name);
    });
    const bool still = std::any_of(m_observers.begin(), m_observers.end(),
                                   [owner](const Observer& o) { return o.owner == owner; });
    // With the connection cut here, a later addObserver finds the owner unknown and connects
    // again, so there is still just one.
    if (!still)
        disconnect(owner, &QObject::destroyed, this, nullptr);
}

void NotificationCenter::forgetOwner(QObject* owner)
{
    // The owner is already being destroyed at this point, so its pointer is compared but not
    // dereferenced.
    std::erase_if(m_observers, [owner](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::post(const QString& name, const QObject* object, const QVariantMap& userInfo)
{
    post(Notification { name, object, userInfo });
}

void NotificationCenter::post(const Notification& notification)
{
    // Handlers may add or remove observers (and destroy owners): call a snapshot, and skip
    // the ones removed meanwhile.
    std::vector<quint64> ids;
    // Observers added by a handler during this post are not among the ids and first hear the next
    // one.
    for (const Observer& o : m_observers) {
        if ((o.name.isEmpty() || o.name == notification.name)
            && (!o.sender || o.sender == notification.object))
            ids.push_back(o.id);
    }
    for (quint64 id : ids) {
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == m_observers.end())
            continue;
        // A copy is called because the handler may remove its own registration or make the vector
        // grow, either of which would destroy the stored function while it runs.
        Handler handler = it->handler;
        handler(notification);
    }
}
