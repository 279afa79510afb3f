#pragma once

class ColorSelectViewController;
class QColor;

// Told once per click of the tint picker which colour the user chose.
class ColorSelectViewControllerDelegate
{
public:
    virtual ~ColorSelectViewControllerDelegate() = default;
    virtual void colorSelectViewController(ColorSelectViewController* picker, const QColor& color)
        = 0;
};
