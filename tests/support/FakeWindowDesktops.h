#pragma once

#include "platform/WindowDesktops.h"

#include <QList>
#include <QPointer>
#include <QWindow>

// Records the windows put on every desktop.
class FakeWindowDesktops : public WindowDesktops
{
public:
    void showOnAllDesktops(QWindow* window) override { windows.append(window); }

    QList<QPointer<QWindow>> windows;
};
