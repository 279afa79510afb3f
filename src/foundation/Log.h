#pragma once

#include <QLoggingCategory>

// The one logging category of the program: plain messages, shown by default.
Q_DECLARE_LOGGING_CATEGORY(lcOrvex)

#define ORVEX_LOG() qCInfo(lcOrvex).noquote()
#define ORVEX_WARN() qCWarning(lcOrvex).noquote()
