#pragma once

#include "platform/NativeWindows.h"

// Native windows a test sets, recording what was asked of them.
class FakeNativeWindows : public NativeWindows
{
    Q_OBJECT
public:
    using NativeWindows::NativeWindows;

    bool isAvailable() const override { return true; }
    QString unavailableReason() const override { return {}; }
    QList<Window> windows() const override { return m_windows; }
    bool activate(quint64 id) override
    {
        activated.append(id);
        return has(id);
    }
    bool close(quint64 id) override
    {
        closed.append(id);
        return has(id);
    }

    void setWindows(const QList<Window>& windows)
    {
        m_windows = windows;
        Q_EMIT windowsChanged();
    }

    QList<quint64> activated;
    QList<quint64> closed;

private:
    bool has(quint64 id) const
    {
        return std::any_of(m_windows.cbegin(), m_windows.cend(),
            [id](const Window& window) { return window.id == id; });
    }

    QList<Window> m_windows;
};
