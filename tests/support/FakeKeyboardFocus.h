#pragma once

#include "platform/KeyboardFocus.h"

#include <QList>
#include <QPointer>
#include <QWindow>

// Records which windows asked for the keyboard.
class FakeKeyboardFocus : public KeyboardFocus
{
public:
    void takeFocus(QWindow* window) override { focused.append(window); }

    QList<QPointer<QWindow>> focused;
};
