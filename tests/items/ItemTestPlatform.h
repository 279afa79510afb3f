#pragma once

#include "FakeBookmarks.h"
#include "FakeLaunchServices.h"
#include "FakePreferences.h"
#include "FakeUrlSchemes.h"
#include "FakeWorkspace.h"
#include "items/ImageCache.h"
#include "messaging/KTRemoteAction.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/StringEscaping.h"

// The fake platform the item tests run on, with a reachable companion whose messages are
// kept.
class ItemTestPlatform
{
public:
    static inline const QString kCompanionScheme = QStringLiteral("orvex-toolkit-com");

    ItemTestPlatform()
    {
        Preferences::setInstance(&preferences);
        Workspace::setInstance(&workspace);
        Bookmarks::setInstance(&bookmarks);
        LaunchServices::setInstance(&launchServices);
        UrlSchemes::setInstance(&urlSchemes);
        urlSchemes.registerScheme(kCompanionScheme, QStringLiteral("orvex-toolkit.desktop"));
        KTSchemeCommunicationCenter::defaultCenter().setUrlSchemeOfRecipient(kCompanionScheme);
        ImageCache::sharedCache().clear();
    }
    ~ItemTestPlatform()
    {
        Preferences::setInstance(nullptr);
        Workspace::setInstance(nullptr);
        Bookmarks::setInstance(nullptr);
        LaunchServices::setInstance(nullptr);
        UrlSchemes::setInstance(nullptr);
    }
    ItemTestPlatform(const ItemTestPlatform&) = delete;
    ItemTestPlatform& operator=(const ItemTestPlatform&) = delete;

    // The actions sent to the companion, oldest first.
    QList<KTRemoteAction> companionActions() const
    {
        QList<KTRemoteAction> actions;
        for (const QString& url : urlSchemes.m_opened) {
            if (!url.startsWith(kCompanionScheme + QLatin1Char(':')))
                continue;
            const auto json = StringEscaping::stringByRemovingEscapeCharacters(
                url.section(QLatin1Char(':'), 1));
            if (const auto action = KTRemoteAction::withJSON(json.value_or(QString())))
                actions.append(*action);
        }
        return actions;
    }

    FakePreferences preferences;
    FakeWorkspace workspace;
    FakeBookmarks bookmarks;
    FakeLaunchServices launchServices;
    FakeUrlSchemes urlSchemes;
};

inline RunningApplication runningApp(qint64 pid, const QString& name,
    const QString& bundlePath = QString(), const QString& executablePath = QString())
{
    RunningApplication application(pid);
    application.setLocalizedName(name);
    application.setBundlePath(bundlePath);
    application.setExecutablePath(executablePath);
    return application;
}
