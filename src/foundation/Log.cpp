/*
 * Defines the two logging categories, each with its own default threshold.
 */
#include "foundation/Log.h"

Q_LOGGING_CATEGORY(lcOrvex, "orvex", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOrvexEvents, "orvex.events", QtWarningMsg)
