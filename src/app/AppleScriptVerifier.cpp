#include "app/AppleScriptVerifier.h"

#include "items/AppleScriptMenuItem.h"
#include "items/MenuItemArray.h"
#include "messaging/CompanionSettings.h"
#include "messaging/StringDigest.h"

#include <memory>

namespace {
const AppleScriptMenuItem* matchingScript(
    const MenuItemPtr& item, const QString& hash, const QString& requestSalt)
{
    const auto* script = dynamic_cast<const AppleScriptMenuItem*>(item.get());
    if (script && StringDigest::md5WithSalt(script->script(), requestSalt) == hash)
        return script;
    return nullptr;
}
} // namespace

AppleScriptVerifier::AppleScriptVerifier(const QString& listFilePath)
    : m_listFilePath(listFilePath)
{ }

std::optional<KTRemoteAction> AppleScriptVerifier::verifyApplescriptAction(
    const KTRemoteAction& action) const
{
    const QString hash = action.stringForParameter(QStringLiteral("hash"));
    if (hash.isEmpty())
        return std::nullopt;
    // The list in memory may hold edits not yet saved; only the saved list counts.
    const auto items = m_listFilePath.isEmpty() ? std::make_unique<MenuItemArray>()
                                                : std::make_unique<MenuItemArray>(m_listFilePath);
    return verify(hash, items->menuItems());
}

std::optional<KTRemoteAction> AppleScriptVerifier::verify(
    const QString& hash, const QList<MenuItemPtr>& items)
{
    const QString requestSalt = CompanionSettings::requestSalt();
    for (const MenuItemPtr& item : items) {
        const AppleScriptMenuItem* found = matchingScript(item, hash, requestSalt);
        if (!found && !dynamic_cast<const AppleScriptMenuItem*>(item.get())) {
            for (const MenuItemPtr& member : item->subitems()) {
                if ((found = matchingScript(member, hash, requestSalt)))
                    break;
            }
        }
        if (found) {
            KTRemoteAction reply(QStringLiteral("verifyApplescriptResult"));
            reply.setValue(
                StringDigest::md5WithSalt(found->script(), CompanionSettings::replySalt()),
                QStringLiteral("result"));
            return reply;
        }
    }
    return std::nullopt;
}
