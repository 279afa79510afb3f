/*
 * Keeps preferences in a map and announces each set or removal with valueChanged, so observers
 * react without any storage on disk.
 */
#pragma once

#include "platform/Preferences.h"

#include <QVariantMap>

// In-memory preferences for unit tests.
class FakePreferences : public Preferences
{
    Q_OBJECT
public:
    using Preferences::Preferences;

    QVariant value(const QString& key) const override { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) override
    {
        m_values.insert(key, value);
        ++m_writes;
        // The map is updated first, so a slot that reads the key sees the new value. Setting an
        // equal value still signals and counts.
        Q_EMIT valueChanged(key);
    }
    void removeValue(const QString& key) override
    {
        m_values.remove(key);
        Q_EMIT valueChanged(key);
    }
    bool synchronize() override
    {
        ++m_synchronizeCalls;
        return true;
    }

    // Emits nothing and leaves both counters as they were.
    void clear() { m_values.clear(); }
    const QVariantMap& values() const { return m_values; }
    int writes() const { return m_writes; }
    int synchronizeCalls() const { return m_synchronizeCalls; }

private:
    QVariantMap m_values;
    int m_writes = 0;
    int m_synchronizeCalls = 0;
};
