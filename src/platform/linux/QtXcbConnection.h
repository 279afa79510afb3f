#pragma once

#include <xcb/xcb.h>

// The xcb connection Qt's own windows live on; null without an X11 application.
xcb_connection_t* qtXcbConnection();
