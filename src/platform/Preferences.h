#pragma once

#include "platform/PlatformService.h"

#include <QObject>
#include <QVariant>

// The user's preferences domain: property-list values by key, written through on every set.
class Preferences : public QObject, public PlatformService<Preferences>
{
    Q_OBJECT
public:
    using QObject::QObject;

    // An invalid QVariant means the key is absent.
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void removeValue(const QString& key) = 0;
    // Writes everything to disk; answers whether that worked.
    virtual bool synchronize() = 0;

Q_SIGNALS:
    // After a key changed, by this process or by someone else writing the domain.
    void valueChanged(const QString& key);
};
