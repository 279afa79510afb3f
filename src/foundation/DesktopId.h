#pragma once

#include <QString>

// Orvex's desktop id: the name of its desktop entry, installed or written into the home, and
// (without the suffix) the id of its AppStream component.
inline const QString kOrvexDesktopEntryName = QStringLiteral("app.orvex.Orvex.desktop");
