#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

// The icon in the system tray. Without a tray host it says so in the log and follows the tray
// as one comes and goes (a panel may start after us); the shortcut works meanwhile.
class StatusItem : public QObject
{
    Q_OBJECT
public:
    explicit StatusItem(QObject* parent = nullptr);

    bool isShownInTray() const { return m_shown; }
    QIcon icon() const { return m_icon.icon(); }

Q_SIGNALS:
    void clicked();

private:
    void followTrayHost();

    QSystemTrayIcon m_icon;
    QTimer m_trayWatch;
    bool m_shown = false;
};
