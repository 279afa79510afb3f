#include "items/OpenFailure.h"

#include "platform/UserNotices.h"

#include <QObject>

void OpenFailure::tell(const QString& itemName, const QString& reason)
{
    UserNotices::instance()->tell(
        QObject::tr("\u201c%1\u201d could not be opened").arg(itemName), reason);
}
