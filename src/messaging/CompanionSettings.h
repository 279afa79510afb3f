#pragma once

#include <QString>

// What the program shares with the companion: the two salts of the script check and the page
// the companion is downloaded from. Each is a preference of its own; when it is absent the
// value shipped with the program (the one the companion expects) applies. Read at every use,
// and never logged.
class CompanionSettings
{
public:
    static const QString kRequestSaltKey;
    static const QString kReplySaltKey;
    static const QString kDownloadUrlKey;

    // Mixed into the digest the companion sends with "verifyApplescript".
    static QString requestSalt();
    // Mixed into the digest answered in "verifyApplescriptResult".
    static QString replySalt();
    static QString downloadUrl();

private:
    static QString value(const QString& key);
};
