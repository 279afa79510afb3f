#pragma once

#include <QString>

// An item that could not be opened, told to the user: the ring has closed by then, and the log
// is not where anybody looks.
class OpenFailure
{
public:
    static void tell(const QString& itemName, const QString& reason);
};
