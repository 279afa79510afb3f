#include "foundation/Log.h"

Q_LOGGING_CATEGORY(lcOrvex, "orvex", QtInfoMsg)
