#include "FakeDialogPresenter.h"
#include "FakePlatform.h"
#include "FakeWorkspace.h"
#include "SettingsChangeRecorder.h"
#include "chrome/CloseButton.h"
#include "foundation/ColorArchive.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "preferences/BlacklistWindowController.h"
#include "preferences/ColorSelectViewController.h"
#include "preferences/SettingsPopover.h"
#include "preferences/SettingsWindowController.h"
#include "preferences/ShortcutRecorderView.h"
#include "settings/AppSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Looks the control up by object name, so renaming a widget in the window breaks these tests. The
// result is null if no combo box has that name.
QComboBox* popUp(SettingsWindowController& c, const char* name)
{
    return c.window()->findChild<QComboBox*>(QString::fromLatin1(name));
}

QCheckBox* checkbox(SettingsWindowController& c, const char* name)
{
    return c.window()->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Chooses the item tagged with value, as a user would, so that the action runs.
void choose(QComboBox* box, int tag)
{
    // Searches the item data, not the text or the position, so the tests do not depend on the
    // order or the wording of the items. findData gives -1 for an unknown tag.
    const int index = box->findData(tag);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("no item tagged %1").arg(tag)));
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand.
    Q_EMIT box->activated(index);
}

// A check box reacts to clicks on its box and label, not on the rest of its row.
void clickCheckbox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

class tst_SettingsWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<FakeDialogPresenter> m_dialogs;
    std::unique_ptr<SettingsChangeRecorder> m_changes;

    FakePreferences& prefs() { return m_platform->preferences; }

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_workspace = std::make_unique<FakeWorkspace>();
        Workspace::setInstance(m_workspace.get());
        m_dialogs = std::make_unique<FakeDialogPresenter>();
        m_changes = std::make_unique<SettingsChangeRecorder>();
    }
    void cleanup()
    {
        m_changes.reset();
        AppSettings::sharedInstance().stopHandlers();
        m_dialogs.reset();
        Workspace::setInstance(nullptr);
        m_workspace.reset();
        m_platform.reset();
    }

    void reloadShowsTheReadRules_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QList<int>>("tags"); // gesture, size, title, running, swift, position
        QTest::addColumn<QList<bool>>("checks"); // magnify, login, finder
        QTest::addColumn<bool>("helpVisible");
        QTest::newRow("fresh") << QVariantMap() << QList<int> { 1, 1, 0, 2, 0, 1 }
                               << QList<bool> { true, false, true } << true;
        QTest::newRow("all set") << QVariantMap { { "gestureSettings", 5 },
            { "menuSizeSettings", 4 }, { "titleDisplay", 1 }, { "runningAppsStyle", 3 },
            { "swiftMode", 2 }, { "menuPositionSettings", 2 }, { "magnifySettings", false },
            { "launchAtLogin", true }, { "showFinder", false } }
                                 << QList<int> { 5, 4, 1, 3, 2, 2 }
                                 << QList<bool> { false, true, false } << false;
        QTest::newRow("out of range")
            << QVariantMap { { "gestureSettings", 9 }, { "menuSizeSettings", 5 },
                   { "titleDisplay", 2 }, { "runningAppsStyle", 4 }, { "swiftMode", -1 },
                   { "menuPositionSettings", 3 } }
            << QList<int> { 1, 1, 0, 2, 0, 1 } << QList<bool> { true, false, true } << true;
        QTest::newRow("mistyped") << QVariantMap { { "gestureSettings", "mouse" },
            { "menuSizeSettings", QVariantList() }, { "titleDisplay", "1" },
            { "runningAppsStyle", QByteArray("x") }, { "swiftMode", 2.7 },
            { "menuPositionSettings", "2" }, { "magnifySettings", "NO" },
            { "showFinder", QVariantMap() }, { "windowTintColor", QByteArray("garbage") } }
                                  << QList<int> { 1, 1, 1, 2, 2, 2 }
                                  << QList<bool> { false, false, false } << true;
        QTest::newRow("no pointer trigger")
            << QVariantMap { { "gestureSettings", -1 } } << QList<int> { -1, 1, 0, 2, 0, 1 }
            << QList<bool> { true, false, true } << false;
    }
    void reloadShowsTheReadRules()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QList<int>, tags);
        QFETCH(QList<bool>, checks);
        QFETCH(bool, helpVisible);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            prefs().setValue(it.key(), it.value());

        SettingsWindowController controller;
        controller.showWindow();
        const char* popUps[] = { "gesturePopUpButton", "menuSizePopUpButton",
            "titleDisplayPopUpButton", "runningAppsStylePopUpButton", "swiftModePopupButton",
            "menuPositionPopUpButton" };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(popUp(controller, popUps[i])->currentData().toInt(), tags.at(i));
        QCOMPARE(checkbox(controller, "magnifyCheckbox")->isChecked(), checks.at(0));
        QCOMPARE(checkbox(controller, "startOnLoginCheckbox")->isChecked(), checks.at(1));
        QCOMPARE(checkbox(controller, "showFileManagerCheckbox")->isChecked(), checks.at(2));
        QCOMPARE(controller.helpButton()->isVisible(), helpVisible);
        QCOMPARE(controller.swatchColor(), AppSettings::sharedInstance().windowTintColor());
        // Showing the window writes nothing but the running-apps migration.
        QVERIFY(m_changes->announced.isEmpty());
    }

    // Lists the tags in the order the items must appear. A new value for a setting needs a new tag
    // here as well as an item in the window.
    void everyPopUpOffersEveryValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("tags");
        QTest::newRow("gesture") << "gesturePopUpButton"
                                 << QList<int> { -1, 1, 2, 3, 4, 5, 6, 7, 8 };
        QTest::newRow("title") << "titleDisplayPopUpButton" << QList<int> { 0, 1 };
        QTest::newRow("running") << "runningAppsStylePopUpButton" << QList<int> { 1, 2, 3 };
        QTest::newRow("size") << "menuSizePopUpButton" << QList<int> { 1, 2, 3, 4 };
        QTest::newRow("swift") << "swiftModePopupButton" << QList<int> { 0, 1, 2 };
        QTest::newRow("position") << "menuPositionPopUpButton" << QList<int> { 1, 2 };
    }
    void everyPopUpOffersEveryValue()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, tags);
        SettingsWindowController controller;
        auto* box = controller.window()->findChild<QComboBox*>(name);
        // Collects the tags from first to last item, so the comparison fails on a missing, extra,
        // repeated or moved item.
        QList<int> offered;
        for (int i = 0; i < box->count(); ++i)
            offered.append(box->itemData(i).toInt());
        QCOMPARE(offered, tags);
    }

    void actionsWriteTheirKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("choice"); // a tag for pop-ups, a state for check boxes
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("notification");
        QTest::newRow("gesture") << "gesturePopUpButton" << QVariant(6) << "gestureSettings"
                                 << "";
        QTest::newRow("size") << "menuSizePopUpButton" << QVariant(3) << "menuSizeSettings"
                              << SettingsChange::MenuSize;
        QTest::newRow("title") << "titleDisplayPopUpButton" << QVariant(1) << "titleDisplay"
                               << "";
        QTest::newRow("running") << "runningAppsStylePopUpButton" << QVariant(1)
                                 << "runningAppsStyle" << SettingsChange::RunningAppsStyle;
        QTest::newRow("swift") << "swiftModePopupButton" << QVariant(2) << "swiftMode"
                               << "";
        QTest::newRow("position") << "menuPositionPopUpButton" << QVariant(2)
                                  << "menuPositionSettings"
                                  << "";
        QTest::newRow("magnify") << "magnifyCheckbox" << QVariant(false) << "magnifySettings"
                                 << SettingsChange::Magnify;
        QTest::newRow("finder") << "showFileManagerCheckbox" << QVariant(false) << "showFinder"
                                << SettingsChange::ShowFileManager;
        QTest::newRow("login") << "startOnLoginCheckbox" << QVariant(true) << "launchAtLogin"
                               << "";
    }
    void actionsWriteTheirKey()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, choice);
        QFETCH(QString, key);
        QFETCH(QString, notification);
        SettingsWindowController controller;
        controller.showWindow();
        m_changes->announced.clear();
        if (auto* box = controller.window()->findChild<QComboBox*>(control)) {
            choose(box, choice.toInt());
            QCOMPARE(prefs().value(key).toInt(), choice.toInt());
        } else {
            auto* check = controller.window()->findChild<QCheckBox*>(control);
            QVERIFY(check);
            QCOMPARE_NE(check->isChecked(), choice.toBool());
            clickCheckbox(check);
            QCOMPARE(prefs().value(key).toBool(), choice.toBool());
        }
        QCOMPARE(m_changes->announced,
            notification.isEmpty() ? QStringList() : QStringList { notification });
        QVERIFY(m_dialogs->alerts.isEmpty());
    }

    // The help button belongs to gesture 1. The test goes 4, 1, 2 to see it hide, appear and hide
    // again at once, without the window being shown anew.
    void helpButtonFollowsTheGesture()
    {
        SettingsWindowController controller;
        controller.showWindow();
        QComboBox* gesture = popUp(controller, "gesturePopUpButton");
        choose(gesture, 4);
        QVERIFY(!controller.helpButton()->isVisible());
        choose(gesture, 1);
        QVERIFY(controller.helpButton()->isVisible());
        choose(gesture, 2);
        QVERIFY(!controller.helpButton()->isVisible());
        controller.close();
        // Changed while the window is closed and with the pop-up still on 2 from the last choice.
        // The next showing must read the preference again: 0 is not an offered tag, so the pop-up
        // shows 1 and the help button returns.
        prefs().setValue(QStringLiteral("gestureSettings"), 0); // reads as the rest
        controller.showWindow();
        QCOMPARE(gesture->currentData().toInt(), 1);
        QVERIFY(controller.helpButton()->isVisible());
    }

    void gestureChangeRestartsTheTriggers()
    {
        const QString key = QStringLiteral("GlobalShortcut");
        const KeyCombo shortcut { kVK_F6, ModifierFlag::Ctrl };
        prefs().setValue(key, ShortcutArchive::encode(shortcut));
        SettingsWindowController controller;
        controller.showWindow();
        AppSettings::sharedInstance().stopHandlers();
        QCOMPARE(m_platform->hotKeyRegistrar.grabbedCombo(key), std::nullopt);
        choose(popUp(controller, "gesturePopUpButton"), 5);
        QCOMPARE(prefs().value(QStringLiteral("gestureSettings")).toInt(), 5);
        // Started again: the shortcut is grabbed once more.
        QCOMPARE(m_platform->hotKeyRegistrar.grabbedCombo(key), shortcut);
    }

    void aWaylandSessionMarksThePointerTriggersAndSaysWhatToBind()
    {
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("XDG_CURRENT_DESKTOP", "sway");
        const auto restore = qScopeGuard([] {
            qunsetenv("XDG_SESSION_TYPE");
            qunsetenv("XDG_CURRENT_DESKTOP");
        });
        SettingsWindowController controller;
        controller.showWindow();
        QComboBox* gesture = popUp(controller, "gesturePopUpButton");
        for (int i = 0; i < gesture->count(); ++i) {
            const int tag = gesture->itemData(i).toInt();
            const bool pointer = tag >= 5 && tag <= 8;
            QCOMPARE(gesture->itemText(i).endsWith(QLatin1String("(unavailable here)")), pointer);
            QCOMPARE(gesture->itemData(i, Qt::ToolTipRole)
                         .toString()
                         .contains(QLatin1String("only over X11 windows")),
                pointer);
        }
        choose(gesture, 6);
        QVERIFY2(controller.triggerNotice().contains(
                     QLatin1String("bindsym Mod4+space exec orvex --show-ring")),
            qPrintable(controller.triggerNotice()));

        // Once the desktop has bound the shortcut nothing is left to bind.
        choose(gesture, -1);
        m_platform->desktopShortcuts.setState(DesktopShortcuts::State::Bound);
        QCOMPARE(controller.triggerNotice(), QString());
        m_platform->desktopShortcuts.setState(DesktopShortcuts::State::Refused);
        QVERIFY(controller.triggerNotice().contains(QLatin1String("orvex --show-ring")));
    }

    // The click asks for login launch, the platform refuses, and the box must fall back to
    // unchecked with one alert. A box left checked would show a state that was not reached.
    void launchAtLoginRefusedShowsTheAlert()
    {
        m_platform->loginItems.m_refuse = true;
        SettingsWindowController controller;
        controller.showWindow();
        QCheckBox* login = checkbox(controller, "startOnLoginCheckbox");
        clickCheckbox(login);
        QVERIFY(!login->isChecked());
        QCOMPARE(m_dialogs->alerts.size(), 1);
        QCOMPARE(m_dialogs->alerts.constFirst().messageText,
            QStringLiteral("To enable Launch at Login please make sure that the Orvex application "
                           "(.desktop file) is located in the applications folder."));
        // Turning it off never complains.
        m_platform->loginItems.m_refuse = false;
        // Called directly because the box is already unchecked here. A click would check it and
        // ask for login launch again instead of turning it off.
        controller.startOnLoginCheckboxClicked();
        QCOMPARE(m_dialogs->alerts.size(), 1);
    }

    void aLoginEntryInABuildTreeIsSaidToBeFragile()
    {
        m_platform->loginItems.m_buildTreeProgram = QStringLiteral("/src/orvex/build/orvex");
        SettingsWindowController controller;
        controller.showWindow();
        auto* notice = controller.window()->findChild<QLabel*>("startOnLoginNoticeLabel");
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());
        clickCheckbox(checkbox(controller, "startOnLoginCheckbox"));
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().contains("/src/orvex/build/orvex"));
        QVERIFY(notice->text().contains("build folder"));
        clickCheckbox(checkbox(controller, "startOnLoginCheckbox"));
        QVERIFY(!notice->isVisible());
    }

    // Calls the handler without showing the window, since the alert goes to the fake presenter.
    // The text is compared in full, including the space before the first blank line.
    void swiftModeInformation()
    {
        SettingsWindowController controller;
        controller.swiftModeInfoClicked();
        QCOMPARE(m_dialogs->alerts.size(), 1);
        const AlertRequest& alert = m_dialogs->alerts.constFirst();
        QCOMPARE(alert.messageText, QStringLiteral("Swift Mode"));
        QCOMPARE(alert.informativeText,
            QStringLiteral(
                "Enabled: Every item in Orvex is opened as soon as you move your mouse cursor "
                "over it. \n\nRunning Apps Only: When you move your mouse cursor over a running "
                "application it is opened immediately. All other items work by clicking.\n\n"
                "Note: To add items to Orvex via Drag & Drop, please make sure Swift Mode is "
                "turned off."));
    }

    // An invalid QVariant stands for a key that is not stored at all, which the test tells apart
    // from a stored empty string. The other rows cover a scheme that is not for the web, a web
    // scheme without a host, and a number.
    void websiteButtonOnlyWithAWebAddress_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("address");
        QTest::newRow("none") << QVariant() << QString();
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("a file") << QVariant(QStringLiteral("file:///etc/passwd")) << QString();
        QTest::newRow("no host") << QVariant(QStringLiteral("https:")) << QString();
        QTest::newRow("not text") << QVariant(7) << QString();
        QTest::newRow("web address") << QVariant(QStringLiteral("https://example.com/o"))
                                     << QStringLiteral("https://example.com/o");
    }
    // Checks that three things agree for each stored value: the address reported by the
    // controller, the visibility of the button and the URL handed to the workspace.
    void websiteButtonOnlyWithAWebAddress()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, address);
        if (stored.isValid())
            prefs().setValue(QStringLiteral("websiteAddress"), stored);
        SettingsWindowController controller;
        controller.showWindow();
        auto* button = controller.window()->findChild<QAbstractButton*>("websiteButton");
        QCOMPARE(SettingsWindowController::websiteAddress(), address);
        QCOMPARE(button->isVisible(), !address.isEmpty());
        // Called directly because a hidden button cannot be clicked. The handler has to check the
        // address itself and open nothing when it is empty, also without an alert.
        controller.websiteClicked();
        QCOMPARE(m_workspace->openedUrls,
            address.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(address) });
        QVERIFY(m_dialogs->alerts.isEmpty());
    }

    void websiteThatCannotBeOpenedSaysSo()
    {
        prefs().setValue(QStringLiteral("websiteAddress"), QStringLiteral("https://example.com/"));
        // Makes the fake workspace report a failure. It still records the URL, which is why one
        // opened URL is expected below together with the alert.
        m_workspace->openUrlError = QStringLiteral("Operation not supported");
        SettingsWindowController controller;
        controller.showWindow();
        QTest::mouseClick(
            controller.window()->findChild<QAbstractButton*>("websiteButton"), Qt::LeftButton);
        QCOMPARE(m_workspace->openedUrls.size(), 1);
        QCOMPARE(m_dialogs->alerts.size(), 1);
        QCOMPARE(m_dialogs->alerts.constFirst().messageText,
            QStringLiteral("The web site could not be opened."));
        // Only the address is looked for, so the rest of the explanation can change without
        // breaking the test.
        QVERIFY(m_dialogs->alerts.constFirst().informativeText.contains(
            QStringLiteral("https://example.com/")));
    }

    void tintPickerChoosesOneColour()
    {
        SettingsWindowController controller;
        controller.showWindow();
        auto* swatch
            = controller.window()->findChild<QWidget*>(QStringLiteral("windowTintButtonView"));
        QTest::mouseClick(swatch, Qt::LeftButton);
        QPointer<SettingsPopover> popover = controller.currentPopover(); // deleted on close
        QVERIFY(popover);
        QVERIFY(popover->isVisible());
        // A popup has no frame of its own: its edge is drawn, whatever the popover is named.
        const QImage look = popover->grab().toImage();
        const QRgb edge = popover->palette().color(QPalette::Dark).rgb();
        for (const QPoint& at : { QPoint(0, look.height() / 2), QPoint(look.width() - 1, 2),
                 QPoint(look.width() / 2, look.height() - 1) })
            QCOMPARE(look.pixel(at), edge);
        QCOMPARE_NE(look.pixel(2, look.height() / 2), edge);
        auto* picker = qobject_cast<ColorSelectViewController*>(popover->contentWidget());
        QVERIFY(picker);
        QFrame* box = picker->boxes().at(9);
        const QColor chosen = ColorSelectViewController::fillColor(box);

        m_changes->announced.clear();
        QTest::mouseClick(box->findChild<QAbstractButton*>(), Qt::LeftButton);
        QCOMPARE(
            ColorArchive::decode(prefs().value(QStringLiteral("windowTintColor")).toByteArray()),
            chosen);
        QCOMPARE(m_changes->announced, QStringList { SettingsChange::WindowTint });
        QCOMPARE(controller.swatchColor(), chosen);
        QVERIFY(!controller.currentPopover());
        QTRY_VERIFY(!popover || !popover->isVisible());
    }

    // Follows the player through its life: created by the help button, loaded, restarted at the
    // end of the clip, and deleted after the popover closes.
    void helpVideoPlaysAndIsReleased()
    {
        SettingsWindowController controller;
        controller.showWindow();
        controller.helpClicked();
        auto* player = qobject_cast<QMediaPlayer*>(controller.threeFingerRestPlayer());
        QVERIFY(player);
        QVERIFY(controller.threeFingerRestPopover()->isVisible());
        QCOMPARE(controller.threeFingerRestPopover()->contentWidget()->size(), QSize(282, 360));
        QCOMPARE(player->source(), SettingsWindowController::defaultHelpVideoSource());
        // Loading is asynchronous. The wait also ends on an error, so that a clip that cannot be
        // played fails at the error check below and not as a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::LoadedMedia
                || player->mediaStatus() == QMediaPlayer::BufferedMedia
                || player->mediaStatus() == QMediaPlayer::EndOfMedia
                || player->error() != QMediaPlayer::NoError,
            5000);
        QCOMPARE(player->error(), QMediaPlayer::NoError);
        // The length may still be unknown right after loading, so 0 is accepted unless the clip
        // has already ended.
        QVERIFY(player->duration() > 0 || player->mediaStatus() != QMediaPlayer::EndOfMedia);

        // At the end it starts again while the popover is open.
        player->pause();
        // Moves to 10 milliseconds before the end, or to the start if the length is unknown. The
        // player was paused first, so a playing state below can come only from the restart.
        player->setPosition(player->duration() > 0 ? player->duration() - 10 : 0);
        // Reports the end by hand, which spares the test from waiting for the clip to run out.
        controller.videoPlayerItemDidReachEnd();
        QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);

        // Becomes null when the player is deleted. The controller drops its own reference on
        // close, but the deletion may come later, so the last check on it waits.
        QPointer<QMediaPlayer> released(player);
        controller.threeFingerRestPopover()->close();
        QVERIFY(!controller.threeFingerRestPlayer());
        QVERIFY(!controller.threeFingerRestPopover()->contentWidget());
        QTRY_VERIFY(released.isNull());
        // After closing, an end report does nothing.
        controller.videoPlayerItemDidReachEnd();
    }

    // A missing clip must leave a player in an error state and a popover that still closes and
    // releases it.
    void missingHelpVideoShowsNothingAndDoesNotCrash()
    {
        SettingsWindowController controller;
        controller.showWindow();
        controller.setHelpVideoSource(QUrl::fromLocalFile(QStringLiteral("/nonexistent/clip.mp4")));
        // Has to be set before helpClicked(). Besides silencing the warning, it makes the test
        // fail if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("help video is missing"));
        controller.helpClicked();
        auto* player = qobject_cast<QMediaPlayer*>(controller.threeFingerRestPlayer());
        QVERIFY(player);
        // Depending on the media backend, a missing file can show up as an error or as invalid
        // media, so either one ends the wait.
        QTRY_VERIFY_WITH_TIMEOUT(player->error() != QMediaPlayer::NoError
                || player->mediaStatus() == QMediaPlayer::InvalidMedia,
            5000);
        controller.threeFingerRestPopover()->close();
        QVERIFY(!controller.threeFingerRestPlayer());
    }

    // The dialog blocks its caller, so the part that looks at it and closes it has to be queued
    // beforehand.
    void blacklistRunsModallyUntilClosed()
    {
        SettingsWindowController controller;
        controller.showWindow();
        bool sawDialog = false;
        // blacklistClicked() does not return while the dialog is open. The timer fires inside the
        // dialog's own event loop, where the lambda records what it saw and clicks the close
        // button.
        QTimer::singleShot(0, this, [&] {
            auto* dialog
                = qobject_cast<BlacklistWindowController*>(QApplication::activeModalWidget());
            sawDialog = dialog && dialog->isVisible();
            if (!dialog) {
                // Without the expected dialog there is nothing to click, so the event loop is told
                // to end and the test can fail at sawDialog instead of hanging.
                QApplication::exit(1);
                return;
            }
            CloseButton* close = dialog->closeButton();
            QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        });
        controller.blacklistClicked();
        QVERIFY(sawDialog);
        // The close button must end the modal state too, or the settings window would stay
        // blocked.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The window manager's frame is the only title and close button; the size is the layout's.
    void windowChromeIsTheWindowManagers()
    {
        SettingsWindowController controller;
        controller.showWindow();
        QWidget* window = controller.window();
        QVERIFY(!window->findChild<CloseButton*>());
        QVERIFY(window->windowTitle() == QStringLiteral("Orvex Settings"));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->size(), window->sizeHint());
        controller.close();
        QVERIFY(!window->isVisible());
    }

    // Tab reaches every control, the recorder and the tint swatch included, and Space acts on
    // them as on a button.
    void everyControlIsReachedWithTab()
    {
        SettingsWindowController controller;
        controller.showWindow();
        QWidget* window = controller.window();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->findChild<QWidget*>("gesturePopUpButton")->setFocus();
        QSet<QString> reached;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget()->objectName());
        }
        for (const char* name : { "shortcutView", "gesturePopUpButton", "menuSizePopUpButton",
                 "menuPositionPopUpButton", "titleDisplayPopUpButton",
                 "runningAppsStylePopUpButton", "swiftModePopupButton", "swiftModeInfoButton",
                 "windowTintButtonView", "magnifyCheckbox", "showFileManagerCheckbox",
                 "startOnLoginCheckbox", "blacklistButton", "quitButton" })
            QVERIFY2(reached.contains(QLatin1String(name)), name);

        QWidget* swatch = window->findChild<QWidget*>("windowTintButtonView");
        swatch->setFocus();
        QTest::keyClick(swatch, Qt::Key_Space);
        QPointer<SettingsPopover> picker = controller.currentPopover(); // deleted on close
        QVERIFY(picker && picker->isVisible());
        // In the picker too: Tab to a swatch, Space chooses its colour.
        QTest::keyClick(picker, Qt::Key_Tab);
        auto* focusedSwatch = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        QVERIFY(focusedSwatch && picker->isAncestorOf(focusedSwatch));
        QTest::keyClick(focusedSwatch, Qt::Key_Space);
        QCOMPARE(controller.swatchColor(),
            ColorSelectViewController::fillColor(qobject_cast<QFrame*>(focusedSwatch->parent())));
        QTRY_VERIFY(!picker || !picker->isVisible());

        ShortcutRecorderView* recorder = controller.shortcutView();
        recorder->setFocus();
        QTest::keyClick(recorder, Qt::Key_Space);
        QVERIFY(recorder->isRecording());
        // Escape ends recording; the field keeps the focus for the next Tab.
        QTest::keyClick(recorder, Qt::Key_Escape);
        QVERIFY(!recorder->isRecording());
        QCOMPARE(QApplication::focusWidget(), recorder);
    }

    // The registrar and the gesture test use the same key. With another key here the recorder
    // would store a shortcut that nobody grabs.
    void recorderIsBoundToTheGlobalShortcut()
    {
        SettingsWindowController controller;
        QCOMPARE(controller.shortcutView()->preferenceKey(), QStringLiteral("GlobalShortcut"));
    }

    // The desktop took the shortcut (a grab made anew after the keys moved failed): the
    // recorder says so, choosing it again is refused while it is taken, and grabs it once free.
    void aShortcutTakenAwayIsShownUntilChosenAgain()
    {
        const QString key = QStringLiteral("GlobalShortcut");
        const KeyCombo ctrlAltY { kVK_ANSI_Y, ModifierFlag::Ctrl | ModifierFlag::Alt };
        prefs().setValue(key, ShortcutArchive::encode(ctrlAltY));
        FakeHotKeyRegistrar& registrar = m_platform->hotKeyRegistrar;
        registrar.registerShortcut(key, [] {});
        SettingsWindowController controller;
        controller.showWindow();
        ShortcutRecorderView* view = controller.shortcutView();
        const QPoint title = view->rect().center();
        QVERIFY(!view->isShortcutRefused());
        QCOMPARE(view->toolTipAt(title), QStringLiteral("Click to record new shortcut"));

        registrar.m_takenElsewhere = { ctrlAltY };
        registrar.restoreGrabs();
        QVERIFY(!registrar.grabbedCombo(key));
        QVERIFY(view->isShortcutRefused());
        QCOMPARE(view->shortcutValue(), ctrlAltY);
        QCOMPARE(view->toolTipAt(title),
            QStringLiteral(
                "Another program has taken this shortcut.\nClick to record new shortcut"));

        view->setRecording(true);
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(m_dialogs->alerts.size(), 1);
        QVERIFY(view->isRecording());

        registrar.m_takenElsewhere.clear();
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!view->isRecording());
        QCOMPARE(registrar.grabbedCombo(key), ctrlAltY);
        QVERIFY(!view->isShortcutRefused());
        registrar.unregisterShortcut(key);
    }
};

QTEST_MAIN(tst_SettingsWindow)
#include "tst_settingswindow.moc"
