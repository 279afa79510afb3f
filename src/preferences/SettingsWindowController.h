#pragma once

#include "preferences/ColorSelectViewControllerDelegate.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <memory>

class QMediaPlayer;
class QVideoWidget;
class QWidget;
class Popover;
class ShortcutRecorderView;

namespace Ui {
class SettingsWindowController;
}

// Owns the settings window for the whole run: every control writes its setting at once through
// AppSettings, and showing the window reloads every control from the store.
class SettingsWindowController : public QObject, public ColorSelectViewControllerDelegate
{
    Q_OBJECT
public:
    SettingsWindowController();
    ~SettingsWindowController() override;

    QWidget* window() const;

    void showWindow();
    void centerWindow();
    void makeKeyAndOrderFront();
    void close();
    void reloadValues();

    void colorSelectViewController(ColorSelectViewController* picker,
                                   const QColor& color) override;

    // The address opened by the web-site button.
    static QString websiteAddress();

    ShortcutRecorderView* shortcutView() const;
    QWidget* helpButton() const;
    Popover* currentPopover() const { return m_currentPopover; }
    Popover* threeFingerRestPopover() const { return m_threeFingerRestPopover.get(); }
    QMediaPlayer* threeFingerRestPlayer() const { return m_threeFingerRestPlayer.get(); }

public Q_SLOTS:
    void gesturePopUpClicked();
    void magnifyCheckboxClicked();
    void windowTintClicked();
    void menuSizeClicked();
    void titleDisplayClicked();
    void runningAppsStyleClicked();
    void startOnLoginCheckboxClicked();
    void swiftModeClicked();
    void swiftModeInfoClicked();
    void showFinderClicked();
    void menuPositionClicked();
    void websiteClicked();
    void quitClicked();
    void helpClicked();
    void blacklistClicked();
    void videoPlayerItemDidReachEnd();
    void popoverDidClose();

private:
    void windowDidLoad();

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::SettingsWindowController> m_ui;
    QPointer<Popover> m_currentPopover;
    std::unique_ptr<QMediaPlayer> m_threeFingerRestPlayer;
    std::unique_ptr<Popover> m_threeFingerRestPopover;
};
