#pragma once

#include "platform/CompositorWatch.h"

#include <QAbstractNativeEventFilter>

// Follows the owner of the compositing-manager selection (_NET_WM_CM_S<screen>) on Qt's
// own X connection, told of changes by XFixes selection events.
class X11CompositorWatch : public CompositorWatch, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    X11CompositorWatch();
    ~X11CompositorWatch() override;

    bool isCompositing() const override { return m_compositing; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void setCompositing(bool compositing);

    bool m_compositing = false;
    bool m_watching = false;
    quint32 m_selection = 0;
    quint8 m_xfixesEventBase = 0;
};
