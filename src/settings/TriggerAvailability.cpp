#include "settings/TriggerAvailability.h"

#include "platform/Accessibility.h"
#include "platform/DesktopShortcuts.h"
#include "platform/HotKeyRegistrar.h"
#include "settings/ActivationTriggers.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Supplies the translation context by hand; it must match the context under which the texts are
// translated.
QString tr(const char* text)
{
    return QCoreApplication::translate("TriggerAvailability", text);
}

} // namespace

bool TriggerAvailability::isWaylandSession()
{
    // Either sign is enough, so a session with only WAYLAND_DISPLAY set still counts.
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

bool TriggerAvailability::needsGlobalPointer(GestureSetting gestureSetting)
{
    switch (gestureSetting) {
    case GestureSetting::PointerCircle:
    case GestureSetting::MiddleButton:
    case GestureSetting::BackButton:
    case GestureSetting::ForwardButton:
        return true;
    default:
        return false;
    }
}

TriggerAvailability::Desktop TriggerAvailability::currentDesktop()
{
    const QStringList names = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    const auto named = [&names](const char* name) {
        return names.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    if (named("sway"))
        return Desktop::Sway;
    if (named("Hyprland"))
        return Desktop::Hyprland;
    if (named("GNOME"))
        return Desktop::Gnome;
    if (named("KDE"))
        return Desktop::Kde;
    return Desktop::Other;
}

QString TriggerAvailability::commandToBind()
{
    switch (currentDesktop()) {
    case Desktop::Sway:
        return tr("To show the ring over every window, add this line to sway's configuration "
                  "(~/.config/sway/config) and reload it: bindsym Mod4+space exec orvex "
                  "--show-ring");
    case Desktop::Hyprland:
        return tr("To show the ring over every window, add this line to hyprland.conf: "
                  "bind = SUPER, space, exec, orvex --show-ring");
    case Desktop::Gnome:
        return tr("To show the ring over every window, add a custom shortcut with the command "
                  "\u201corvex --show-ring\u201d in Settings \u2192 Keyboard \u2192 Keyboard "
                  "Shortcuts \u2192 Custom Shortcuts.");
    case Desktop::Kde:
        return tr("To show the ring over every window, add the command \u201corvex "
                  "--show-ring\u201d in System Settings \u2192 Shortcuts \u2192 Add New "
                  "\u2192 Command or Script.");
    case Desktop::Other:
        break;
    }
    return tr("To show the ring over every window, bind the command \u201corvex "
              "--show-ring\u201d to a key in the desktop's keyboard settings.");
}

QString TriggerAvailability::problemWithGesture(GestureSetting gestureSetting)
{
    if (needsGlobalPointer(gestureSetting) && isWaylandSession()) {
        return tr("This trigger cannot work in a Wayland session: it needs the pointer over "
                  "every window, and Orvex sees the pointer only over X11 windows.");
    }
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
    if (DesktopShortcuts::instance()->state() == DesktopShortcuts::State::Bound)
        return true;
    return HotKeyRegistrar::instance()
        ->grabbedCombo(ActivationTriggers::kShortcutPreferenceKey)
        .has_value();
}

QString TriggerAvailability::notice(GestureSetting gestureSetting)
{
    QStringList lines;
    if (isWaylandSession()) {
        switch (DesktopShortcuts::instance()->state()) {
        case DesktopShortcuts::State::Bound:
            break;
        case DesktopShortcuts::State::Binding:
            lines << tr("The desktop is binding the shortcut; it may ask you to confirm it.");
            break;
        case DesktopShortcuts::State::NotOffered:
        case DesktopShortcuts::State::Refused:
            lines << commandToBind();
            break;
        }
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
