#include "settings/TriggerAvailability.h"

#include "platform/Accessibility.h"
#include "platform/HotKeyRegistrar.h"
#include "settings/ActivationTriggers.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TriggerAvailability", text);
}

} // namespace

bool TriggerAvailability::isWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool TriggerAvailability::isTouchpadGesture(GestureSetting gestureSetting)
{
    switch (gestureSetting) {
    case GestureSetting::ThreeFingersResting:
    case GestureSetting::ThreeFingersSpreading:
    case GestureSetting::FourFingersSpreading:
    case GestureSetting::FourFingersResting:
        return true;
    default:
        return false;
    }
}

QString TriggerAvailability::problemWithGesture(GestureSetting gestureSetting)
{
    if (!isTouchpadGesture(gestureSetting))
        return {};
    switch (Accessibility::instance()->touchpadAccess()) {
    case Accessibility::TouchpadAccess::Readable:
        return {};
    case Accessibility::TouchpadAccess::NotPermitted:
        return tr("Touchpad gestures cannot work yet: only members of the \u201cinput\u201d group "
                  "may read the touchpad. Add yourself to it (sudo usermod -aG input $USER) "
                  "and log in again.");
    case Accessibility::TouchpadAccess::NoTouchpad:
        break;
    }
    return tr("Touchpad gestures cannot work here: no touchpad was found.");
}

bool TriggerAvailability::shortcutWorks()
{
    return HotKeyRegistrar::instance()
        ->grabbedCombo(ActivationTriggers::kShortcutPreferenceKey)
        .has_value();
}

QString TriggerAvailability::notice(GestureSetting gestureSetting)
{
    QStringList lines;
    if (isWaylandSession()) {
        lines << tr("This is a Wayland session: Orvex notices the keyboard and pointer only "
                    "while an X11 window is active.");
    }
    const QString problem = problemWithGesture(gestureSetting);
    if (!problem.isEmpty())
        lines << problem;
    if (shortcutWorks()) {
        if (!problem.isEmpty())
            lines << tr("The shortcut works meanwhile.");
    } else if (gestureSetting == GestureSetting::ShortcutOnly || !problem.isEmpty()) {
        lines << tr("Nothing shows the ring yet: record a shortcut.");
    }
    return lines.join(u' ');
}
