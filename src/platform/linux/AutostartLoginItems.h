#pragma once

#include "platform/LoginItems.h"

#include <QString>

// Launch at login through an XDG autostart entry. Turning it off marks the entry
// Hidden=true, which also masks a system-wide entry of the same name. The entry is written
// only when asked to, so that one the user made or changed elsewhere stays as it is.
class AutostartLoginItems : public LoginItems
{
public:
    // $XDG_CONFIG_HOME/autostart/orvex.desktop
    static QString defaultEntryPath();

    // executable empty: the running program's absolute path.
    explicit AutostartLoginItems(
        const QString& entryPath = defaultEntryPath(), const QString& executable = {});

    bool setLaunchAtLogin(bool enabled) override;
    bool launchesAtLogin() const override;
    QString buildTreeProgram() const override;

    // The Exec= value that starts the executable, quoted as desktop entries require.
    static QString execLine(const QString& executable);

private:
    QString m_entryPath;
    QString m_executable;
};
