#pragma once

#include "platform/Accessibility.h"

// On X11 nothing needs granting, except reading the touchpad: its event devices are
// usually root:input 0660, so a user outside the "input" group cannot open them.
class InputDeviceAccessibility : public Accessibility
{
public:
    explicit InputDeviceAccessibility(const QString& inputDir = QStringLiteral("/dev/input"));

    TouchpadAccess touchpadAccess(QString* reason = nullptr) const override;

private:
    QString m_inputDir;
};
