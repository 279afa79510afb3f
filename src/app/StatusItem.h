#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

// The icon in the system tray: a left click opens the settings window, the context menu
// offers the settings and quitting, as tray icons on Linux desktops do. Without a tray host
// it follows the tray as one comes and goes (a panel may start after us).
class StatusItem : public QObject
{
    Q_OBJECT
public:
    explicit StatusItem(QObject* parent = nullptr);

    bool isShownInTray() const { return m_shown; }
    QIcon icon() const { return m_icon.icon(); }
    QMenu* menu() { return &m_menu; }

Q_SIGNALS:
    void clicked();
    void quitRequested();

private:
    void followTrayHost();

    QMenu m_menu; // outlives the icon that shows it
    QSystemTrayIcon m_icon;
    QTimer m_trayWatch;
    bool m_shown = false;
};
