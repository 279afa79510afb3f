#pragma once

#include "items/MenuItem.h"
#include "messaging/KTRemoteAction.h"

#include <QList>
#include <QString>

#include <optional>

class SentScriptLedger;

// Answers the companion's question whether a script it was asked to run is one of the user's
// own: only scripts of saved AppleScript items, in the list or one level down in a
// collection, that orvex itself sent the companion moments ago are confirmed, once per send.
class ShellScriptVerifier
{
public:
    // An empty path means the user's item list; no ledger means the one orvex sends through.
    explicit ShellScriptVerifier(
        const QString& listFilePath = QString(), SentScriptLedger* ledger = nullptr);

    // The observer of "verifyApplescript": the "verifyApplescriptResult" reply, or nothing
    // when the hash matches no saved script or orvex did not just send that script. Reads the
    // list file afresh every time.
    std::optional<KTRemoteAction> verifyShellScriptAction(const KTRemoteAction& action) const;

    // The search alone, over items already loaded.
    static std::optional<KTRemoteAction> verify(
        const QString& hash, const QList<MenuItemPtr>& items);

private:
    QString m_listFilePath;
    SentScriptLedger* m_ledger;
};
