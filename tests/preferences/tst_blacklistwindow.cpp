#include "FakeDialogPresenter.h"
#include "FakePlatform.h"
#include "FakeWorkspace.h"
#include "chrome/CloseButton.h"
#include "preferences/BlacklistTableModel.h"
#include "preferences/BlacklistWindowController.h"
#include "settings/AppSettings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class tst_BlacklistWindow : public QObject
{
    Q_OBJECT

private:
    // These three are replaced by init() and released by cleanup(). A window has to be created
    // after the first and destroyed before the second, which a local variable in the test function
    // ensures.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<FakeDialogPresenter> m_dialogs;
    QTemporaryDir m_dir;

    // Reads the raw preference instead of asking AppSettings, so the tests see what was really
    // written. A missing key gives an empty list.
    QStringList stored() const
    {
        return m_platform->preferences.value(QStringLiteral("blacklistedApps")).toStringList();
    }
    // Clicks the middle of the row's name cell. visualRect() is in viewport coordinates, so the
    // click goes to the viewport and not to the table; the window must be shown first for the cell
    // to have a usable place.
    void selectRow(BlacklistWindowController& window, int row)
    {
        QTableView* table = window.tableView();
        const QModelIndex index = table->model()->index(row, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }

private Q_SLOTS:
    // The workspace has to be registered by hand, while FakeDialogPresenter registers itself in
    // its constructor.
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_workspace = std::make_unique<FakeWorkspace>();
        Workspace::setInstance(m_workspace.get());
        m_dialogs = std::make_unique<FakeDialogPresenter>();
    }
    // Takes things down in the reverse order of init(). The workspace is unregistered before it is
    // freed, so the global instance does not point at a deleted object; the presenter's destructor
    // does the same for itself.
    void cleanup()
    {
        m_dialogs.reset();
        Workspace::setInstance(nullptr);
        m_workspace.reset();
        m_platform.reset();
    }

    void addThroughTheOpenPanel()
    {
        BlacklistWindowController window;
        window.show();
        const QString app = m_dir.filePath(QStringLiteral("Editor.desktop"));
        // The chooser's answer is left at the fake's default, Kind::Other, which is what leads
        // this click on to the open panel.
        m_dialogs->openPanelAnswer = app;
        QTest::mouseClick(window.addButton(), Qt::LeftButton);

        // The counts are checked before constFirst() is used: a failed QCOMPARE leaves the
        // function, and constFirst() on an empty list is undefined.
        QCOMPARE(m_dialogs->choosers.size(), 1);
        QCOMPARE(m_dialogs->panels.size(), 1);
        const OpenPanelRequest& panel = m_dialogs->panels.constFirst();
        QCOMPARE(panel.title, QStringLiteral("Orvex"));
        QCOMPARE(
            panel.message, QStringLiteral("Select the application you would like to blacklist. "));
        QCOMPARE(panel.prompt, QStringLiteral("Blacklist"));
        QCOMPARE(panel.directory, BlacklistWindowController::startingDirectory());
        QVERIFY(panel.shouldEnable);
        QCOMPARE(stored(), QStringList { app });
        QCOMPARE(window.tableView()->model()->rowCount(), 1);

        // The same application again leaves one row; a cancelled panel changes nothing.
        QTest::mouseClick(window.addButton(), Qt::LeftButton);
        // An empty optional is a cancelled panel. Without the reset the fake would go on answering
        // with the same path.
        m_dialogs->openPanelAnswer.reset();
        QTest::mouseClick(window.addButton(), Qt::LeftButton);
        QCOMPARE(stored(), QStringList { app });
        QCOMPARE(window.tableView()->model()->rowCount(), 1);
    }

    // The installed applications come first; the open panel only through "Other…".
    void addThroughTheChooser()
    {
        BlacklistWindowController window;
        window.show();
        const QString app = m_dir.filePath(QStringLiteral("org.example.Mail.desktop"));
        m_dialogs->chooserAnswer = { ApplicationChoice::Kind::Application, app };
        QTest::mouseClick(window.addButton(), Qt::LeftButton);
        QCOMPARE(m_dialogs->choosers.size(), 1);
        QCOMPARE(m_dialogs->choosers.constFirst().message,
            QStringLiteral("Select the application you would like to blacklist. "));
        QCOMPARE(m_dialogs->choosers.constFirst().prompt, QStringLiteral("Blacklist"));
        QVERIFY(m_dialogs->panels.isEmpty());
        QCOMPARE(stored(), QStringList { app });

        // A value-initialized choice replaces the fake's default of Kind::Other and has to act as
        // a cancel: no panel opens and the stored list stays as it was.
        m_dialogs->chooserAnswer = {};
        QTest::mouseClick(window.addButton(), Qt::LeftButton);
        QVERIFY(m_dialogs->panels.isEmpty());
        QCOMPARE(stored(), QStringList { app });
        QCOMPARE(window.tableView()->model()->rowCount(), 1);
    }

    void startsInTheFolderOfTheOwnDesktopEntry()
    {
        const QString applications
            = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QVERIFY(QDir().mkpath(applications));
        QFile entry(applications + QStringLiteral("/app.orvex.Orvex.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Orvex\nExec=orvex\n");
        entry.close();
        QCOMPARE(QDir(BlacklistWindowController::startingDirectory()).canonicalPath(),
            QDir(applications).canonicalPath());
        entry.remove();
    }

    void panelOffersFoldersAndApplications_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("folder") << "Documents" << true << true;
        // Folders are enabled whatever their name, so that the user can walk into them; the suffix
        // counts for files.
        QTest::newRow("bundle folder") << "Tool.app" << true << true;
        QTest::newRow("desktop entry") << "firefox.desktop" << false << true;
        // ".app" in the middle is not enough: the name ends in ".tar", so the file stays disabled.
        QTest::newRow(".app inside the name") << "My.app.tar" << false << false;
        QTest::newRow("text file") << "notes.txt" << false << false;
        QTest::newRow("executable") << "run.sh" << false << false;
    }
    void panelOffersFoldersAndApplications()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(bool, enabled);
        const QString path = m_dir.filePath(name);
        if (folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // Opening for writing is enough to create the file. It stays empty, so the verdict
            // cannot come from its contents.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(BlacklistWindowController::shouldEnablePath(path), enabled);
    }

    void tableShowsIconAndName()
    {
        // This path gets neither an icon nor a display name in the fake workspace, which makes row
        // 0 the case of an application that is gone. Row 1 has both.
        const QString missing = QStringLiteral("/opt/gone/Vanished.app");
        const QString entry = m_dir.filePath(QStringLiteral("org.example.Mail.desktop"));
        AppSettings::sharedInstance().addBlacklistedApplication(missing);
        AppSettings::sharedInstance().addBlacklistedApplication(entry);
        QPixmap red(16, 16);
        red.fill(Qt::red);
        m_workspace->icons.insert(entry, QIcon(red));
        m_workspace->displayNames.insert(entry, QStringLiteral("Mail"));

        BlacklistWindowController window;
        BlacklistTableModel* model = window.model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(BlacklistTableModel::columnIdentifier(0), QStringLiteral("icon"));
        QCOMPARE(BlacklistTableModel::columnIdentifier(1), QStringLiteral("name"));
        // A vanished application keeps its row and name; its icon is what the workspace says.
        QCOMPARE(model->objectValue(QStringLiteral("name"), 0).toString(),
            QStringLiteral("Vanished.app"));
        QVERIFY(model->objectValue(QStringLiteral("icon"), 0).value<QIcon>().isNull());
        // A desktop entry shows its name; what is stored is still its path.
        QCOMPARE(model->objectValue(QStringLiteral("name"), 1).toString(), QStringLiteral("Mail"));
        QCOMPARE(model->pathAt(1), entry);
        QVERIFY(!model->objectValue(QStringLiteral("icon"), 1).value<QIcon>().isNull());
        // An unknown column and a row past the end (7, with two rows) both give an invalid
        // QVariant instead of failing.
        QVERIFY(!model->objectValue(QStringLiteral("other"), 1).isValid());
        QVERIFY(!model->objectValue(QStringLiteral("name"), 7).isValid());

        // No copy is kept: a change elsewhere shows at the next question.
        AppSettings::sharedInstance().removeBlacklistedApplication(missing);
        QCOMPARE(model->rowCount(), 1);
    }

    void removeFollowsTheSelection()
    {
        AppSettings::sharedInstance().addBlacklistedApplication(QStringLiteral("/a/One.desktop"));
        AppSettings::sharedInstance().addBlacklistedApplication(QStringLiteral("/a/Two.desktop"));
        BlacklistWindowController window;
        window.show();
        // The rows are clicked by position, so the test waits until the window is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.removeButton()->isEnabled());

        // Nothing selected: nothing changes.
        window.removeClicked();
        QCOMPARE(stored().size(), 2);

        // Row 1 is "/a/Two.desktop", the second one added. Removing it must leave the first and
        // clear the selection, which disables the button again.
        selectRow(window, 1);
        QVERIFY(window.removeButton()->isEnabled());
        QTest::mouseClick(window.removeButton(), Qt::LeftButton);
        QCOMPARE(stored(), QStringList { QStringLiteral("/a/One.desktop") });
        QVERIFY(!window.removeButton()->isEnabled());

        // The remaining entry has to be selected anew, since the removal did not move the
        // selection on to it.
        selectRow(window, 0);
        QTest::mouseClick(window.removeButton(), Qt::LeftButton);
        QVERIFY(stored().isEmpty());
        QCOMPARE(window.tableView()->model()->rowCount(), 0);
        QVERIFY(!window.removeButton()->isEnabled());
    }

    void closeButtonEndsTheModalRun()
    {
        BlacklistWindowController window;
        // The click is queued before runModal() because that call blocks; the zero timer fires
        // once the modal event loop is running. If the click did not end that loop, the line after
        // runModal() would not be reached.
        QTimer::singleShot(0, &window, [&window] {
            CloseButton* close = window.closeButton();
            QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        });
        window.runModal();
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(tst_BlacklistWindow)
#include "tst_blacklistwindow.moc"
