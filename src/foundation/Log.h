#pragma once

#include <QLoggingCategory>

// The logging category of the program: plain messages, shown by default.
Q_DECLARE_LOGGING_CATEGORY(lcOrvex)

// Lines for every single event (show and hide requests, pressed buttons): off unless the user
// turns them on with QT_LOGGING_RULES="orvex.events.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcOrvexEvents)

#define ORVEX_LOG() qCInfo(lcOrvex).noquote()
#define ORVEX_WARN() qCWarning(lcOrvex).noquote()
#define ORVEX_EVENT() qCDebug(lcOrvexEvents).noquote()
