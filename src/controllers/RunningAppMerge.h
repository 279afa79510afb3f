#pragma once

#include "platform/RunningApplication.h"
#include "settings/SettingValues.h"

#include <QList>
#include <QStringList>

class MenuItemArray;

// Brings the running-application items at the end of the item list in line with the
// applications that run: one item per regular application that no kept item stands for and
// that is not blacklisted, none for the file manager, none at all while they are hidden.
class RunningAppMerge
{
public:
    struct Settings
    {
        QStringList blacklist; // desktop entry paths
        RunningAppsStyle runningAppsStyle = RunningAppsStyle::Grey;
        QString fileManagerPath; // the desktop entry of the file manager; empty when unknown
    };

    // Answers whether items were added or removed, so the caller reloads only then.
    static bool apply(
        MenuItemArray& list, const QList<RunningApplication>& running, const Settings& settings);

    static bool isBlacklisted(const RunningApplication& application, const QStringList& blacklist);
    static bool isFileManager(
        const RunningApplication& application, const QString& fileManagerPath);
};
