#pragma once

#include "FakePlatform.h"
#include "items/ImageCache.h"
#include "messaging/KTRemoteAction.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/StringEscaping.h"

// The fake platform the item tests run on, with a reachable companion whose messages are
// kept.
class ItemTestPlatform : public FakePlatform
{
public:
    static inline const QString kCompanionScheme = QStringLiteral("orvex-toolkit-com");

    ItemTestPlatform()
    {
        urlSchemes.registerScheme(kCompanionScheme, QStringLiteral("orvex-toolkit.desktop"));
        KTSchemeCommunicationCenter::defaultCenter().setUrlSchemeOfRecipient(kCompanionScheme);
        ImageCache::sharedCache().clear();
    }

    // The actions sent to the companion, oldest first.
    QList<KTRemoteAction> companionActions() const
    {
        QList<KTRemoteAction> actions;
        for (const QString& url : urlSchemes.m_opened) {
            if (!url.startsWith(kCompanionScheme + QLatin1Char(':')))
                continue;
            // Everything after the first colon is the payload, so colons inside the JSON stay. A
            // payload that cannot be unescaped becomes an empty string, and what does not parse as
            // an action is left out.
            const auto json = StringEscaping::stringByRemovingEscapeCharacters(
                url.section(QLatin1Char(':'), 1));
            if (const auto action = KTRemoteAction::withJSON(json.value_or(QString())))
                actions.append(*action);
        }
        return actions;
    }
};

inline RunningApplication runningApp(qint64 pid, const QString& name,
    const QString& desktopEntryPath = QString(), const QString& executablePath = QString())
{
    RunningApplication application(pid);
    application.setDisplayName(name);
    application.setDesktopEntryPath(desktopEntryPath);
    application.setExecutablePath(executablePath);
    return application;
}
