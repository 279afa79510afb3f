#pragma once

#include <xcb/xcb.h>

// The xcb connection Qt's own windows live on; null without an X11 application.
xcb_connection_t* qtXcbConnection();
// The screen Qt's connection uses, from the display name (":0.1" is screen 1).
int qtXcbScreenNumber();
