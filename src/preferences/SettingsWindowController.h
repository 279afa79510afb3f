#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

class HelpClipPlayer;
class QWidget;
class SettingsPopover;
class ShortcutRecorderView;

namespace Ui {
class SettingsWindowController;
}

// Owns the settings window for the whole run: every control writes its setting at once through
// AppSettings, and showing the window reloads every control from the store.
class SettingsWindowController : public QObject
{
    Q_OBJECT
public:
    SettingsWindowController();
    ~SettingsWindowController() override;

    QWidget* window() const;

    void showWindow();
    void centerWindow();
    void bringToFront();
    void close();
    void reloadValues();

    // The tint picker's choice: written, shown on the swatch, and the picker closes.
    void windowTintChosen(const QColor& color);

    // The address opened by the web-site button: the "websiteAddress" preference when it
    // holds a web address, else empty, and the button is hidden.
    static QString websiteAddress();

    ShortcutRecorderView* shortcutView() const;
    QWidget* helpButton() const;
    SettingsPopover* currentPopover() const;
    SettingsPopover* threeFingerRestPopover() const { return m_threeFingerRestPopover.get(); }
    // The help clip's media player while the clip shows.
    QObject* threeFingerRestPlayer() const;
    // What the window says beside the trigger pop-up; empty when it says nothing.
    QString triggerNotice() const;
    // The colour the tint swatch shows.
    QColor swatchColor() const;

    // The help clip; the one built into the program unless another is set.
    static QUrl defaultHelpVideoSource();
    void setHelpVideoSource(const QUrl& source);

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
    void showFileManagerClicked();
    void menuPositionClicked();
    void websiteClicked();
    void quitClicked();
    void helpClicked();
    void blacklistClicked();
    void videoPlayerItemDidReachEnd();
    void popoverDidClose();

private:
    void windowDidLoad();
    void updateTriggerNotice();

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<Ui::SettingsWindowController> m_ui;
    QPointer<SettingsPopover> m_currentPopover;
    QStringList m_gestureTitles;
    QUrl m_helpVideoSource;
    std::unique_ptr<HelpClipPlayer> m_threeFingerRestPlayer;
    std::unique_ptr<SettingsPopover> m_threeFingerRestPopover;
};
