#include "app/ShellScriptVerifier.h"

#include "foundation/StoredNames.h"
#include "items/MenuItemArray.h"
#include "items/ShellScriptMenuItem.h"
#include "messaging/CompanionSettings.h"
#include "messaging/SentScriptLedger.h"
#include "messaging/StringDigest.h"

#include <memory>

namespace {
const ShellScriptMenuItem* matchingScript(
    const MenuItemPtr& item, const QString& hash, const QString& requestSalt)
{
    const auto* script = dynamic_cast<const ShellScriptMenuItem*>(item.get());
    if (script && StringDigest::md5WithSalt(script->script(), requestSalt) == hash)
        return script;
    return nullptr;
}

// The first saved script whose digest is hash, in the list or one level down.
const ShellScriptMenuItem* findScript(const QString& hash, const QList<MenuItemPtr>& items)
{
    const QString requestSalt = CompanionSettings::requestSalt();
    for (const MenuItemPtr& item : items) {
        if (const ShellScriptMenuItem* found = matchingScript(item, hash, requestSalt))
            return found;
        if (dynamic_cast<const ShellScriptMenuItem*>(item.get()))
            continue;
        for (const MenuItemPtr& member : item->subitems()) {
            if (const ShellScriptMenuItem* found = matchingScript(member, hash, requestSalt))
                return found;
        }
    }
    return nullptr;
}

KTRemoteAction resultFor(const ShellScriptMenuItem& script)
{
    KTRemoteAction reply(StoredNames::kVerifyShellScriptResultAction);
    reply.setValue(StringDigest::md5WithSalt(script.script(), CompanionSettings::replySalt()),
        QStringLiteral("result"));
    return reply;
}
} // namespace

ShellScriptVerifier::ShellScriptVerifier(const QString& listFilePath, SentScriptLedger* ledger)
    : m_listFilePath(listFilePath)
    , m_ledger(ledger ? ledger : &SentScriptLedger::shared())
{ }

std::optional<KTRemoteAction> ShellScriptVerifier::verifyShellScriptAction(
    const KTRemoteAction& action) const
{
    const QString hash = action.stringForParameter(QStringLiteral("hash"));
    if (hash.isEmpty())
        return std::nullopt;
    // The list in memory may hold edits not yet saved; only the saved list counts.
    const auto items = m_listFilePath.isEmpty() ? std::make_unique<MenuItemArray>()
                                                : std::make_unique<MenuItemArray>(m_listFilePath);
    const ShellScriptMenuItem* found = findScript(hash, items->menuItems());
    // Any local program can have the toolkit ask about a stored script whose text it knows.
    if (!found || !m_ledger->takeSent(found->script(), SentScriptLedger::now()))
        return std::nullopt;
    return resultFor(*found);
}

std::optional<KTRemoteAction> ShellScriptVerifier::verify(
    const QString& hash, const QList<MenuItemPtr>& items)
{
    if (const ShellScriptMenuItem* found = findScript(hash, items))
        return resultFor(*found);
    return std::nullopt;
}
