#pragma once

#include <QString>

// Which addresses a link may be saved with: an empty one (the link then opens nothing) or a
// full address with a scheme. Relative addresses would open nothing useful, and addresses
// that run script code in a browser are never stored.
class LinkAddress
{
public:
    // An empty text when `text` may be saved, else the reason to show.
    static QString refusal(const QString& text);
};
