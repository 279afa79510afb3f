#pragma once

#include <QString>

// Which addresses a link may be made with, typed in the editor or dropped on the ring: an empty
// one (the link then opens nothing) or a full address with a scheme, without the blanks
// round it. Relative addresses would open nothing useful, and addresses that run script code
// in a browser are never stored.
class LinkAddress
{
public:
    // What is checked and stored of a text: the text without blanks round it.
    static QString checkedText(const QString& text) { return text.trimmed(); }
    // An empty text when checkedText(text) may be stored, else the reason to show.
    static QString refusal(const QString& text);
};
