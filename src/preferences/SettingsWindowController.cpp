#include "preferences/SettingsWindowController.h"

#include "foundation/Log.h"
#include "platform/DesktopShortcuts.h"
#include "platform/HotKeyRegistrar.h"
#include "platform/LoginItems.h"
#include "platform/Preferences.h"
#include "platform/Workspace.h"
#include "preferences/BlacklistWindowController.h"
#include "preferences/ColorSelectViewController.h"
#include "preferences/DialogPresenter.h"
#include "preferences/HelpClipPlayer.h"
#include "preferences/HelpClipPluginLoader.h"
#include "preferences/MenuImportPanel.h"
#include "preferences/SettingsPopover.h"
#include "preferences/ShortcutRecorderView.h"
#include "settings/AppSettings.h"
#include "settings/TriggerAvailability.h"
#include "ui_SettingsWindowController.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

const QString kGlobalShortcut = QStringLiteral("GlobalShortcut");
const QString kWebsiteAddress = QStringLiteral("websiteAddress");
const QSize kHelpVideoSize(282, 360);

// The pop-up items carry their setting's values, listed in the interface file as "tags".
void tagItems(QComboBox* popUp)
{
    // Tags pair with items by position: "0, 2,1" gives the first three items the values 0, 2 and
    // 1. Items beyond the list keep no data, and selectedTag() then reads them as 0, as it does
    // when nothing is selected.
    const QStringList tags = popUp->property("tags").toString().split(QLatin1Char(','));
    for (int i = 0; i < popUp->count() && i < tags.size(); ++i)
        popUp->setItemData(i, tags.at(i).trimmed().toInt());
}

template<class Setting> Setting selectedTag(const QComboBox* popUp)
{
    return Setting(popUp->currentData().toInt());
}

template<class Setting> void selectItemWithTag(QComboBox* popUp, Setting tag)
{
    const int index = popUp->findData(int(tag));
    if (index >= 0)
        popUp->setCurrentIndex(index);
}

// Clicks on a plain view, which has no click signal of its own, and Space or Return while it
// has the keyboard focus, as for a button.
class ClickFilter : public QObject
{
public:
    // The view is the filter's parent, so the filter lives exactly as long as the widget it
    // watches and needs no other owner.
    ClickFilter(QWidget* view, std::function<void()> onClick)
        : QObject(view)
        , m_onClick(std::move(onClick))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* view = static_cast<QWidget*>(watched);
            // The release must fall inside the view, so dragging off it before letting go cancels
            // the click.
            if (mouse->button() == Qt::LeftButton
                && view->rect().contains(mouse->position().toPoint())) {
                m_onClick();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool activates = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
                || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Select;
            // A held key counts once, since its repeats are skipped. The keypad modifier is masked
            // out because the keypad's Enter carries it; with it left in, that key would look
            // modified and be ignored.
            if (activates && !key->isAutoRepeat()
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                m_onClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

// setupUi() must come first: windowDidLoad() reaches the controls through the pointers it fills
// in.
SettingsWindowController::SettingsWindowController()
    : m_window(std::make_unique<QWidget>())
    , m_ui(std::make_unique<Ui::SettingsWindowController>())
{
    m_ui->setupUi(m_window.get());
    windowDidLoad();
}

SettingsWindowController::~SettingsWindowController()
{
    // The tint popover has no parent, so an open one has to be deleted here. Its picker holds this
    // controller as its delegate and must not outlive it.
    if (m_currentPopover)
        delete m_currentPopover.data();
    // Stops the clip while the popover and the content widget it plays in still exist; the members
    // are destroyed only after this body.
    if (m_threeFingerRestPlayer)
        m_threeFingerRestPlayer->stop();
}

QWidget* SettingsWindowController::window() const
{
    return m_window.get();
}
ShortcutRecorderView* SettingsWindowController::shortcutView() const
{
    return m_ui->shortcutView;
}
QWidget* SettingsWindowController::helpButton() const
{
    return m_ui->helpButton;
}
SettingsPopover* SettingsWindowController::currentPopover() const
{
    return m_currentPopover;
}

QObject* SettingsWindowController::threeFingerRestPlayer() const
{
    // Null before the help button is first used and again after popoverDidClose() has reset the
    // player.
    return m_threeFingerRestPlayer ? m_threeFingerRestPlayer->mediaPlayer() : nullptr;
}

QUrl SettingsWindowController::defaultHelpVideoSource()
{
    return QUrl(QStringLiteral("qrc:/ThreeFingerRest.mp4"));
}

void SettingsWindowController::windowDidLoad()
{
    m_window->setObjectName(QStringLiteral("SettingsWindow"));

    m_threeFingerRestPopover = std::make_unique<SettingsPopover>();
    m_threeFingerRestPopover->setObjectName(QStringLiteral("ThreeFingerRestPopover"));
    connect(m_threeFingerRestPopover.get(), &SettingsPopover::closed, this,
        &SettingsWindowController::popoverDidClose);

    m_ui->shortcutView->bindToPreferenceKey(kGlobalShortcut);
    m_ui->shortcutView->setValidator(ShortcutValidator([](const KeyCombo& combo) {
        return HotKeyRegistrar::instance()->isTakenElsewhere(combo);
    }));
    connect(HotKeyRegistrar::instance(), &HotKeyRegistrar::shortcutRefused, this,
        [this](const QString& preferenceKey) {
            if (preferenceKey == m_ui->shortcutView->preferenceKey())
                m_ui->shortcutView->markStoredShortcutRefused();
        });

    const int radius = m_ui->windowTintButtonView->minimumWidth() / 2;
    m_ui->windowTintButtonView->setProperty("cornerRadius", radius);
    new ClickFilter(m_ui->windowTintButtonView, [this] { windowTintClicked(); });
    m_ui->windowTintButtonView->setCursor(Qt::PointingHandCursor);

    const QList<QComboBox*> popUps = { m_ui->gesturePopUpButton, m_ui->menuSizePopUpButton,
        m_ui->menuPositionPopUpButton, m_ui->titleDisplayPopUpButton,
        m_ui->runningAppsStylePopUpButton, m_ui->swiftModePopupButton };
    for (QComboBox* popUp : popUps)
        tagItems(popUp);
    for (int i = 0; i < m_ui->gesturePopUpButton->count(); ++i)
        m_gestureTitles.append(m_ui->gesturePopUpButton->itemText(i));
    m_ui->triggerNotice->hide();
    // The hot-key registrar follows the stored shortcut: look once it has.
    connect(m_ui->shortcutView, &ShortcutRecorderView::shortcutValueChanged, this,
        [this] { QTimer::singleShot(0, this, &SettingsWindowController::updateTriggerNotice); });
    // The desktop's shortcut binds later, and anew after each change.
    connect(DesktopShortcuts::instance(), &DesktopShortcuts::stateChanged, this,
        &SettingsWindowController::updateTriggerNotice);

    // activated() fires only for the user's choices, so reloading never writes.
    connect(m_ui->gesturePopUpButton, &QComboBox::activated, this,
        &SettingsWindowController::gesturePopUpClicked);
    connect(m_ui->menuSizePopUpButton, &QComboBox::activated, this,
        &SettingsWindowController::menuSizeClicked);
    connect(m_ui->menuPositionPopUpButton, &QComboBox::activated, this,
        &SettingsWindowController::menuPositionClicked);
    connect(m_ui->titleDisplayPopUpButton, &QComboBox::activated, this,
        &SettingsWindowController::titleDisplayClicked);
    connect(m_ui->runningAppsStylePopUpButton, &QComboBox::activated, this,
        &SettingsWindowController::runningAppsStyleClicked);
    connect(m_ui->swiftModePopupButton, &QComboBox::activated, this,
        &SettingsWindowController::swiftModeClicked);
    connect(m_ui->magnifyCheckbox, &QAbstractButton::clicked, this,
        &SettingsWindowController::magnifyCheckboxClicked);
    connect(m_ui->showFileManagerCheckbox, &QAbstractButton::clicked, this,
        &SettingsWindowController::showFileManagerClicked);
    connect(m_ui->startOnLoginCheckbox, &QAbstractButton::clicked, this,
        &SettingsWindowController::startOnLoginCheckboxClicked);
    connect(
        m_ui->helpButton, &QAbstractButton::clicked, this, &SettingsWindowController::helpClicked);
    connect(m_ui->swiftModeInfoButton, &QAbstractButton::clicked, this,
        &SettingsWindowController::swiftModeInfoClicked);
    connect(m_ui->importButton, &QAbstractButton::clicked, this,
        [this] { MenuImportPanel::run(m_window.get()); });
    connect(m_ui->blacklistButton, &QAbstractButton::clicked, this,
        &SettingsWindowController::blacklistClicked);
    connect(m_ui->websiteButton, &QAbstractButton::clicked, this,
        &SettingsWindowController::websiteClicked);
    connect(
        m_ui->quitButton, &QAbstractButton::clicked, this, &SettingsWindowController::quitClicked);
}

void SettingsWindowController::showWindow()
{
    m_window->show();
    reloadValues();
    // Without a shortcut nothing may show the ring yet: recording one comes first.
    if (!m_ui->shortcutView->shortcutValue())
        m_ui->shortcutView->setFocus(Qt::OtherFocusReason);
}

void SettingsWindowController::centerWindow()
{
    // The size has to be settled first, as the frame is centred by its extent. On an available
    // area of 1920 by 1040 at the origin, a frame of 600 by 400 lands at (660, 320).
    m_window->adjustSize();
    const QScreen* screen
        = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    // With no screen there is nothing to centre on, and the window keeps its position.
    if (!screen)
        return;
    QRect frame = m_window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window->move(frame.topLeft());
}

void SettingsWindowController::bringToFront()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SettingsWindowController::close()
{
    m_window->close();
}

void SettingsWindowController::reloadValues()
{
    AppSettings& settings = AppSettings::sharedInstance();
    selectItemWithTag(m_ui->gesturePopUpButton, settings.gestureSettings());
    selectItemWithTag(m_ui->menuSizePopUpButton, settings.menuSizeSettings());
    selectItemWithTag(m_ui->titleDisplayPopUpButton, settings.titleDisplay());
    selectItemWithTag(m_ui->runningAppsStylePopUpButton, settings.runningAppsStyle());
    selectItemWithTag(m_ui->swiftModePopupButton, settings.swiftMode());
    selectItemWithTag(m_ui->menuPositionPopUpButton, settings.menuPositionSettings());
    m_ui->magnifyCheckbox->setChecked(settings.magnifySettings());
    m_ui->startOnLoginCheckbox->setChecked(settings.launchAtLogin());
    const QString buildTreeProgram = LoginItems::instance()->buildTreeProgram();
    m_ui->startOnLoginNoticeLabel->setText(
        tr("Orvex starts at login from a build folder (%1): the login entry stops working "
           "when that build is cleaned, moved or deleted.")
            .arg(buildTreeProgram));
    m_ui->startOnLoginNoticeLabel->setVisible(
        settings.launchAtLogin() && !buildTreeProgram.isEmpty());
    m_ui->showFileManagerCheckbox->setChecked(settings.showFileManager());

    const QColor tint = settings.windowTintColor();
    const int radius = m_ui->windowTintButtonView->property("cornerRadius").toInt();
    m_ui->windowTintButtonView->setProperty("tintColor", tint);
    m_ui->windowTintButtonView->setStyleSheet(
        QStringLiteral(
            "QFrame#windowTintButtonView { background-color: %1;"
            " border: 1px solid lightgray; border-radius: %2px; }"
            "QFrame#windowTintButtonView:focus { border: 2px solid palette(highlight); }")
            .arg(tint.name(QColor::HexArgb), QString::number(radius)));

    m_ui->helpButton->setVisible(selectedTag<GestureSetting>(m_ui->gesturePopUpButton)
        == GestureSetting::ThreeFingersResting);
    m_ui->websiteButton->setVisible(!websiteAddress().isEmpty());
    updateTriggerNotice();
}

// Triggers that cannot work here stay selectable (the user may fix the cause) but say so.
void SettingsWindowController::updateTriggerNotice()
{
    QComboBox* popUp = m_ui->gesturePopUpButton;
    for (int i = 0; i < popUp->count() && i < m_gestureTitles.size(); ++i) {
        const QString problem
            = TriggerAvailability::problemWithGesture(GestureSetting(popUp->itemData(i).toInt()));
        popUp->setItemText(i,
            problem.isEmpty() ? m_gestureTitles.at(i)
                              : tr("%1 (unavailable here)").arg(m_gestureTitles.at(i)));
        popUp->setItemData(i, problem.isEmpty() ? QVariant() : QVariant(problem), Qt::ToolTipRole);
    }
    const QString notice = TriggerAvailability::notice(selectedTag<GestureSetting>(popUp));
    m_ui->triggerNotice->setText(notice);
    m_ui->triggerNotice->setVisible(!notice.isEmpty());
}

QString SettingsWindowController::triggerNotice() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the whole window is closed, and the notice would then seem empty.
    return m_ui->triggerNotice->isHidden() ? QString() : m_ui->triggerNotice->text();
}

QColor SettingsWindowController::swatchColor() const
{
    return m_ui->windowTintButtonView->property("tintColor").value<QColor>();
}

void SettingsWindowController::gesturePopUpClicked()
{
    AppSettings& settings = AppSettings::sharedInstance();
    const auto gesture = selectedTag<GestureSetting>(m_ui->gesturePopUpButton);
    settings.setGestureSettings(gesture);
    settings.stopHandlers();
    settings.startHandlers();
    m_ui->helpButton->setVisible(gesture == GestureSetting::ThreeFingersResting);
    updateTriggerNotice();
}

void SettingsWindowController::magnifyCheckboxClicked()
{
    AppSettings::sharedInstance().setMagnifySettings(m_ui->magnifyCheckbox->isChecked());
}

void SettingsWindowController::windowTintClicked()
{
    auto* picker = new ColorSelectViewController;
    connect(picker, &ColorSelectViewController::colorSelected, this,
        &SettingsWindowController::windowTintChosen);
    auto* popover = new SettingsPopover;
    popover->setObjectName(QStringLiteral("TintPopover"));
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setContentWidget(picker);
    if (m_currentPopover)
        m_currentPopover->close();
    m_currentPopover = popover;
    popover->showRelativeTo(m_ui->windowTintButtonView);
}

void SettingsWindowController::menuSizeClicked()
{
    AppSettings::sharedInstance().setMenuSizeSettings(
        selectedTag<MenuSize>(m_ui->menuSizePopUpButton));
}

void SettingsWindowController::titleDisplayClicked()
{
    AppSettings::sharedInstance().setTitleDisplay(
        selectedTag<TitleDisplay>(m_ui->titleDisplayPopUpButton));
}

void SettingsWindowController::runningAppsStyleClicked()
{
    AppSettings::sharedInstance().setRunningAppsStyle(
        selectedTag<RunningAppsStyle>(m_ui->runningAppsStylePopUpButton));
}

void SettingsWindowController::startOnLoginCheckboxClicked()
{
    AppSettings& settings = AppSettings::sharedInstance();
    // Read before reloadValues(), which sets the check box back to the stored state and so would
    // lose what the user asked for.
    const bool wanted = m_ui->startOnLoginCheckbox->isChecked();
    settings.setLaunchAtLogin(wanted);
    // Turning the setting on may not succeed. The reload shows the state actually reached, so the
    // box clears itself if launching at login is still off.
    reloadValues();
    // Only a failed attempt to switch it on is explained; switching it off gives no alert.
    if (wanted && !settings.launchAtLogin()) {
        AlertRequest alert;
        alert.messageText = QStringLiteral(
            "To enable Launch at Login please make sure that the Orvex application (.desktop "
            "file) is located in the applications folder.");
        DialogPresenter::instance()->runAlert(alert, m_window.get());
    }
}

void SettingsWindowController::swiftModeClicked()
{
    AppSettings::sharedInstance().setSwiftMode(
        selectedTag<SwiftModeSetting>(m_ui->swiftModePopupButton));
}

void SettingsWindowController::swiftModeInfoClicked()
{
    AlertRequest alert;
    alert.messageText = tr("Swift Mode");
    alert.informativeText = tr(
        "Enabled: Every item in Orvex is opened as soon as you move your mouse cursor over it. "
        "\n\nRunning Apps Only: When you move your mouse cursor over a running application it is "
        "opened immediately. All other items work by clicking.\n\nNote: To add items to Orvex "
        "via Drag & Drop, please make sure Swift Mode is turned off.");
    DialogPresenter::instance()->runAlert(alert, m_window.get());
}

void SettingsWindowController::showFileManagerClicked()
{
    AppSettings::sharedInstance().setShowFileManager(m_ui->showFileManagerCheckbox->isChecked());
}

void SettingsWindowController::menuPositionClicked()
{
    AppSettings::sharedInstance().setMenuPositionSettings(
        selectedTag<MenuPosition>(m_ui->menuPositionPopUpButton));
}

// Checks the preference afresh on each call. reloadValues() uses the result to show or hide the
// button, and websiteClicked() uses it as the address to open.
QString SettingsWindowController::websiteAddress()
{
    const QVariant stored = Preferences::instance()->value(kWebsiteAddress);
    const QUrl url(stored.toString(), QUrl::StrictMode);
    // The value must be a string holding an http or https address with a host. A bare host name is
    // rejected because it parses as a path with no scheme, and a file address fails the scheme
    // test.
    if (stored.typeId() == QMetaType::QString && url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        return url.toString();
    return {};
}

void SettingsWindowController::websiteClicked()
{
    const QString address = websiteAddress();
    if (address.isEmpty())
        return;
    QString error;
    if (Workspace::instance()->openUrl(QUrl(address), &error))
        return;
    ORVEX_WARN() << "could not open the web site:" << error;
    AlertRequest alert;
    alert.style = AlertRequest::Style::Critical;
    alert.messageText = tr("The web site could not be opened.");
    alert.informativeText
        = tr("No web browser opened %1. Make sure that a default web browser is set "
             "in your desktop's settings.")
              .arg(address);
    DialogPresenter::instance()->runAlert(alert, m_window.get());
}

void SettingsWindowController::quitClicked()
{
    QCoreApplication::quit();
}

void SettingsWindowController::blacklistClicked()
{
    // The controller lives on the stack, so it exists only for this call and is gone once
    // runModal() returns.
    BlacklistWindowController blacklist(m_window.get());
    blacklist.runModal();
}

void SettingsWindowController::windowTintChosen(const QColor& color)
{
    AppSettings::sharedInstance().setWindowTintColor(color);
    reloadValues();
    if (SettingsPopover* popover = m_currentPopover.data()) {
        m_currentPopover = nullptr;
        popover->close();
    }
}

void SettingsWindowController::setHelpVideoSource(const QUrl& source)
{
    m_helpVideoSource = source;
}

// Plays the help clip in the popover beside the help button. Each use makes a new player and a new
// content widget, and popoverDidClose() disposes of both.
void SettingsWindowController::helpClicked()
{
    const QUrl source = m_helpVideoSource.isEmpty() ? defaultHelpVideoSource() : m_helpVideoSource;
    // A missing file is only logged here; the player is still asked to play it and reports its own
    // failure through the message callback.
    if (source.isLocalFile() && !QFile::exists(source.toLocalFile()))
        ORVEX_WARN() << "the help video is missing:" << source.toString();
    // QFile reaches resources through a leading colon, so the path "/ThreeFingerRest.mp4" is
    // looked up as ":/ThreeFingerRest.mp4".
    if (source.scheme() == QLatin1String("qrc") && !QFile::exists(u':' + source.path()))
        ORVEX_WARN() << "the help video is missing:" << source.toString();

    HelpClipPlugin* plugin = HelpClipPluginLoader::plugin();
    // Without the plugin no popover opens, and the click has no visible effect.
    if (!plugin)
        return;
    // The first callback runs at the end of the clip and makes it loop; the second only logs
    // playback errors.
    m_threeFingerRestPlayer = plugin->createPlayer([this] { videoPlayerItemDidReachEnd(); },
        [](const QString& message) {
            ORVEX_WARN() << "the help video cannot be played:" << message;
        });

    auto* content = new QWidget;
    content->setFixedSize(kHelpVideoSize);
    // The popover takes over the content and deletes any earlier one. This comes before play() so
    // that the clip starts in a widget already in its final place, with its size fixed at 282 by
    // 360.
    m_threeFingerRestPopover->setContentWidget(content);
    m_threeFingerRestPlayer->play(source, content);
    m_threeFingerRestPopover->showRelativeTo(m_ui->helpButton);
}

void SettingsWindowController::videoPlayerItemDidReachEnd()
{
    // The end of the clip may be reported when the popover is already hidden or the player is
    // gone; it must not start again then.
    if (!m_threeFingerRestPopover->isShown() || !m_threeFingerRestPlayer)
        return;
    m_threeFingerRestPlayer->playFromStart();
}

void SettingsWindowController::popoverDidClose()
{
    // The order matters: playback stops first, then the widget it was drawn in is deleted, and the
    // player goes last.
    if (m_threeFingerRestPlayer)
        m_threeFingerRestPlayer->stop();
    // takeContentWidget() hands over ownership, so the delete here is what frees the widget. It
    // returns null if there is no content, and deleting null does nothing.
    delete m_threeFingerRestPopover->takeContentWidget();
    m_threeFingerRestPlayer.reset();
}
