#pragma once

#include "settings/AppSettings.h"

#include <QObject>
#include <QStringList>

// The names of the settings store's change signals, as SettingsChangeRecorder records them.
namespace SettingsChange {
inline const QString Magnify = QStringLiteral("magnifySettingsChanged");
inline const QString WindowTint = QStringLiteral("windowTintColorChanged");
inline const QString RunningAppsStyle = QStringLiteral("runningAppsStyleChanged");
inline const QString MenuSize = QStringLiteral("menuSizeSettingsChanged");
inline const QString ShowFileManager = QStringLiteral("showFileManagerChanged");
} // namespace SettingsChange

// Records, in order, every change the settings store announces.
class SettingsChangeRecorder : public QObject
{
public:
    explicit SettingsChangeRecorder(AppSettings& settings = AppSettings::sharedInstance())
    {
        record(settings, &AppSettings::magnifySettingsChanged, SettingsChange::Magnify);
        record(settings, &AppSettings::windowTintColorChanged, SettingsChange::WindowTint);
        record(settings, &AppSettings::runningAppsStyleChanged, SettingsChange::RunningAppsStyle);
        record(settings, &AppSettings::menuSizeSettingsChanged, SettingsChange::MenuSize);
        record(settings, &AppSettings::showFileManagerChanged, SettingsChange::ShowFileManager);
    }

    QStringList announced;

private:
    void record(AppSettings& settings, void (AppSettings::*signal)(), const QString& name)
    {
        connect(&settings, signal, this, [this, name] { announced.append(name); });
    }
};
