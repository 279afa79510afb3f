#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

#include <memory>

class ActivationTriggers;

inline const QString OrvexMagnifySettingsChangedNotification
    = QStringLiteral("OrvexMagnifySettingsChangedNotification");
inline const QString OrvexWindowTintSettingsChangedNotification
    = QStringLiteral("OrvexWindowTintSettingsChangedNotification");
inline const QString OrvexRunningAppsStyleChangedNotification
    = QStringLiteral("OrvexRunningAppsStyleChangedNotification");
inline const QString OrvexMenuSizeSettingsChangedNotification
    = QStringLiteral("OrvexMenuSizeSettingsChangedNotification");
inline const QString OrvexShowFinderChangedNotification
    = QStringLiteral("OrvexShowFinderChangedNotification");

// The settings store: typed accessors over the preferences, read at every use with their
// defaults and legal ranges, written at once. It also owns the activation triggers.
class AppSettings : public QObject
{
    Q_OBJECT
public:
    static AppSettings& sharedInstance();
    ~AppSettings() override;

    int gestureSettings() const;
    void setGestureSettings(int value);
    bool magnifySettings() const;
    void setMagnifySettings(bool value);
    QColor windowTintColor() const;
    void setWindowTintColor(const QColor& color);
    int runningAppsStyle();
    void setRunningAppsStyle(int value);
    int menuSizeSettings() const;
    void setMenuSizeSettings(int value);
    int menuPositionSettings() const;
    void setMenuPositionSettings(int value);
    int swiftMode() const;
    void setSwiftMode(int value);
    int titleDisplay() const;
    void setTitleDisplay(int value);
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
    ActivationTriggers& triggers() { return *m_triggers; }

private:
    AppSettings();
    void writeBlacklist(const QStringList& list);

    std::unique_ptr<ActivationTriggers> m_triggers;
};
