#include "items/MenuItem.h"

#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/FileMenuItem.h"
#include "items/LinkMenuItem.h"
#include "items/RecordValues.h"
#include "items/ShellScriptMenuItem.h"

#include <QSet>

#include <array>
#include <utility>

MenuItemPtr MenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    using Reader = MenuItemPtr (*)(const QVariantMap&);
    static const std::array<std::pair<QString, Reader>, 6> kinds { {
        { QStringLiteral("AppMenuItem"), &AppMenuItem::withDictionaryRepresentation },
        { QStringLiteral("FileMenuItem"), &FileMenuItem::withDictionaryRepresentation },
        { QStringLiteral("LinkMenuItem"), &LinkMenuItem::withDictionaryRepresentation },
        { StoredNames::kShellScriptRecordClass,
            &ShellScriptMenuItem::withDictionaryRepresentation },
        { QStringLiteral("CollectionMenuItem"), &CollectionMenuItem::withDictionaryRepresentation },
        { QStringLiteral("CoreMenuItem"), &CoreMenuItem::withDictionaryRepresentation },
    } };
    const QString className = RecordValues::string(record, QStringLiteral("class"));
    for (const auto& [name, reader] : kinds) {
        if (name == className)
            return reader(record);
    }
    // A list written by a newer version: its lists keep the record, and once is enough to say
    // so, as the list is read at every showing.
    static QSet<QString> reported;
    if (!reported.contains(className)) {
        reported.insert(className);
        ORVEX_WARN() << (className.isEmpty()
                ? QStringLiteral("A record without a kind is kept in the item list and not shown")
                : QStringLiteral("A record of the unknown kind \"%1\" is kept in the item list "
                                 "and not shown")
                      .arg(className));
    }
    return {};
}

QString MenuItem::identity() const
{
    // The address tells apart objects alive at the same time, but does not survive a reload. A
    // kind made from records has to override this to be recognised again.
    return QStringLiteral("MenuItem 0x%1").arg(quintptr(this), 0, 16);
}

bool MenuItem::representsRunningApplication(const RunningApplication& application) const
{
    Q_UNUSED(application)
    return false;
}
