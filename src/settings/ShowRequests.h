#pragma once

#include <QString>

// The triggers ask for the ring with a show request, and for hiding it (on every release of
// the left mouse button) with a hide request. Both are posted with the settings store as
// object.
inline const QString OrvexShouldShowNotification = QStringLiteral("OrvexShouldShowNotification");
inline const QString OrvexShouldHideNotification = QStringLiteral("OrvexShouldHideNotification");

// User-information key of a show request and its two values.
inline const QString ShowEventType = QStringLiteral("ShowEventType");
inline const QString ShowEventShortcut = QStringLiteral("ShowEventShortcut");
inline const QString ShowEventTrackpad = QStringLiteral("ShowEventTrackpad");

// Where the pointer was when the shortcut was pressed (QPointF, desktop coordinates), when the
// key event told; saves asking the server again.
inline const QString ShowEventLocation = QStringLiteral("ShowEventLocation");
