#pragma once

#include "settings/SettingValues.h"

#include <QColor>
#include <QObject>
#include <QStringList>

#include <memory>

// A forward declaration is enough here because the class is used only through a pointer and a
// reference.
class ActivationTriggers;

// The settings store: typed accessors over the preferences, read at every use with their
// defaults and legal ranges, written at once. The settings the open rings follow announce
// their changes. It also owns the activation triggers.
class AppSettings : public QObject
{
    Q_OBJECT
public:
    static AppSettings& sharedInstance();
    ~AppSettings() override;

    GestureSetting gestureSettings() const;
    void setGestureSettings(GestureSetting value);
    bool magnifySettings() const;
    void setMagnifySettings(bool value);
    QColor windowTintColor() const;
    void setWindowTintColor(const QColor& color);
    RunningAppsStyle runningAppsStyle();
    void setRunningAppsStyle(RunningAppsStyle value);
    MenuSize menuSizeSettings() const;
    void setMenuSizeSettings(MenuSize value);
    MenuPosition menuPositionSettings() const;
    void setMenuPositionSettings(MenuPosition value);
    SwiftModeSetting swiftMode() const;
    void setSwiftMode(SwiftModeSetting value);
    TitleDisplay titleDisplay() const;
    void setTitleDisplay(TitleDisplay value);
    bool showFileManager() const;
    void setShowFileManager(bool value);
    bool launchAtLogin() const;
    void setLaunchAtLogin(bool value);
    bool launchedBefore() const;
    void setLaunchedBefore(bool value);

    void updateLaunchSettings();
    void reset();

    QStringList blacklistedApplications() const;
    void addBlacklistedApplication(const QString& path);
    void removeBlacklistedApplication(const QString& path);

    void startHandlers();
    void stopHandlers();
    void checkHandlers();
    // Dereferences without a check, so m_triggers must be set before the first call.
    ActivationTriggers& triggers() { return *m_triggers; }

Q_SIGNALS:
    // Each after the value is written, also when it did not change.
    void magnifySettingsChanged();
    void windowTintColorChanged();
    void runningAppsStyleChanged();
    void menuSizeSettingsChanged();
    void showFileManagerChanged();

private:
    AppSettings();
    void writeBlacklist(const QStringList& list);

    // Destroying this pointer needs the complete type, so the destructor must be defined where
    // ActivationTriggers is fully known.
    std::unique_ptr<ActivationTriggers> m_triggers;
};
