#pragma once

#include "platform/NativeWindows.h"

// Where every window is an X11 client, there are no others to list.
class NoNativeWindows : public NativeWindows
{
    Q_OBJECT
public:
    explicit NoNativeWindows(QString reason, QObject* parent = nullptr)
        : NativeWindows(parent)
        , m_reason(std::move(reason))
    { }

    bool isAvailable() const override { return false; }
    QString unavailableReason() const override { return m_reason; }
    QList<Window> windows() const override { return {}; }
    bool activate(quint64) override { return false; }
    bool close(quint64) override { return false; }

private:
    QString m_reason;
};
