#pragma once

#include <QString>

// Names written to disk or spoken to the companion that keep another platform's words. The
// code calls these things by what they are here (docs/glossary.md); the strings themselves are
// read by every version and by the companion, so they never change.
namespace StoredNames {

// The "class" of a shell-script item's record, also the start of its identity.
inline const QString kShellScriptRecordClass = QStringLiteral("AppleScriptMenuItem");

// The role name a core item stores for the file manager.
inline const QString kFileManagerRole = QStringLiteral("Finder");

// The preference saying whether the file manager's core item is on the ring.
inline const QString kShowFileManagerKey = QStringLiteral("showFinder");

// Companion protocol actions: a shell script to run, the companion's question whether orvex
// saved it, and orvex's answer.
inline const QString kExecuteShellScriptAction = QStringLiteral("executeApplescript");
inline const QString kVerifyShellScriptAction = QStringLiteral("verifyApplescript");
inline const QString kVerifyShellScriptResultAction = QStringLiteral("verifyApplescriptResult");

} // namespace StoredNames
