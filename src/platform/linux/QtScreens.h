#pragma once

#include "platform/Screens.h"

// The screens as Qt sees them.
class QtScreens : public Screens
{
public:
    QList<QRect> frames() const override;
    QRect mainFrame() const override;
};
