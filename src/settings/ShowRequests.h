#pragma once

#include <QPointF>
#include <QString>

#include <optional>

// What a trigger asks for when it wants the ring shown. The triggers also ask for hiding it,
// on every release of the left mouse button (ActivationTriggers::hideRequested).
struct ShowRequest
{
    enum class Trigger {
        Shortcut, // the global shortcut: pressed again over the ring, it hides the ring
        Pointer, // a gesture, the pointer circle or an extra mouse button
    };

    Trigger trigger = Trigger::Pointer;
    // Where the pointer was when the shortcut was pressed (desktop coordinates), when the key
    // event told; saves asking the server again.
    std::optional<QPointF> location;

    // As the log says it: "ShowEventShortcut" or "ShowEventTrackpad".
    QString logName() const
    {
        return trigger == Trigger::Shortcut ? QStringLiteral("ShowEventShortcut")
                                            : QStringLiteral("ShowEventTrackpad");
    }
};
