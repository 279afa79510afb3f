#pragma once

#include "platform/UserNotices.h"

#include <QList>
#include <QPair>

class FakeUserNotices : public UserNotices
{
public:
    void tell(const QString& summary, const QString& reason) override
    {
        told.append({ summary, reason });
    }

    QList<QPair<QString, QString>> told;
};
