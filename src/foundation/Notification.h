#pragma once

#include <QString>
#include <QVariantMap>

class QObject;

// One posted notification: a name, the object that posted it, and its user information.
struct Notification
{
    QString name;
    const QObject* object = nullptr;
    QVariantMap userInfo;
};
