#pragma once

// Installs the link and script editors as the items' editors: each runs in a sheet above
// the window it is opened from, centred on that window's screen and modal for the whole
// application. Closing the sheet any other way than Save counts as Discard; quitting Orvex
// while it is open saves what it holds.
class EditorRunners
{
public:
    static void install();
};
