#include "app/StatusItem.h"

#include "foundation/Log.h"

#include <QImageReader>
#include <QPixmap>

namespace {
constexpr int kTrayWatchIntervalMs = 2000;
}

StatusItem::StatusItem(QObject* parent)
    : QObject(parent)
{
    // Read as PNG and nothing else: finding a format out loads every image plugin, which
    // would then stay in memory for the life of the process.
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64 }) {
        QImageReader reader(QStringLiteral(":/orvex/icons/small-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    m_icon.setIcon(icon);
    m_icon.setToolTip(QStringLiteral("Orvex"));
    m_menu.addAction(tr("Settings\u2026"), this, &StatusItem::clicked);
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit Orvex"), this, &StatusItem::quitRequested);
    m_icon.setContextMenu(&m_menu);
    connect(
        &m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            // The right button opens the menu by itself.
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::MiddleClick)
                Q_EMIT clicked();
        });

    m_trayWatch.setInterval(kTrayWatchIntervalMs);
    connect(&m_trayWatch, &QTimer::timeout, this, &StatusItem::followTrayHost);
    m_trayWatch.start();
    followTrayHost();
}

void StatusItem::followTrayHost()
{
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    if (available == m_shown)
        return;
    m_shown = available;
    if (!available) {
        ORVEX_LOG() << "the system tray went away";
        return;
    }
    // Showing again makes Qt embed the icon in a tray that came after the first show.
    m_icon.hide();
    m_icon.show();
    ORVEX_LOG() << "tray icon ready";
}
