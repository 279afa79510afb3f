#pragma once

#include <QString>

// Tells the user that something handed to Orvex Toolkit was not done: a small window of its
// own that does not wait for an answer, as the failure is found after the click that caused
// it has long returned.
class CompanionNotice
{
public:
    static void show(const QString& text);
};
