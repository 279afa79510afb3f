#include "preferences/BlacklistWindowController.h"

#include "chrome/CloseButton.h"
#include "foundation/DesktopId.h"
#include "items/DroppedItems.h"
#include "preferences/BlacklistTableModel.h"
#include "preferences/DialogPresenter.h"
#include "settings/AppSettings.h"
#include "ui_BlacklistWindowController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScreen>
#include <QStandardPaths>

BlacklistWindowController::BlacklistWindowController(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::BlacklistWindowController>())
    , m_model(new BlacklistTableModel(this))
{
    m_ui->setupUi(this);
    // Runs after setupUi(), since it works on the widgets created there.
    windowDidLoad();
}

BlacklistWindowController::~BlacklistWindowController() = default;

QTableView* BlacklistWindowController::tableView() const
{
    return m_ui->tableView;
}
QAbstractButton* BlacklistWindowController::addButton() const
{
    return m_ui->addButton;
}
QAbstractButton* BlacklistWindowController::removeButton() const
{
    return m_ui->removeButton;
}
CloseButton* BlacklistWindowController::closeButton() const
{
    return m_ui->closeButton;
}

void BlacklistWindowController::windowDidLoad()
{
    setWindowModality(Qt::ApplicationModal);
    // Comes first: the header has no section 0 to configure until there is a model, and setModel()
    // replaces the selection model connected to below.
    m_ui->tableView->setModel(m_model);
    m_ui->tableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_ui->tableView->setColumnWidth(0, 32);
    m_ui->tableView->verticalHeader()->setDefaultSectionSize(30);
    m_ui->removeButton->setEnabled(false);

    m_ui->closeButton->setMouseClickBlock([this](QEvent*) { done(QDialog::Accepted); });
    connect(
        m_ui->addButton, &QAbstractButton::clicked, this, &BlacklistWindowController::addClicked);
    connect(m_ui->removeButton, &QAbstractButton::clicked, this,
        &BlacklistWindowController::removeClicked);
    connect(m_ui->tableView, &QAbstractItemView::clicked, this,
        &BlacklistWindowController::tableViewClicked);
    // Keyboard selection counts as much as a click.
    connect(m_ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &BlacklistWindowController::tableViewClicked);
}

int BlacklistWindowController::runModal()
{
    // Sized before centring, because the position depends on the final size. A 400 by 300 window
    // in an available area of 1920 by 1040 starting at (0, 40) goes to (760, 410).
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return exec();
}

bool BlacklistWindowController::shouldEnablePath(const QString& path)
{
    // Folders stay open to browse into.
    return QFileInfo(path).isDir() || DroppedItems::isApplicationPath(path);
}

QString BlacklistWindowController::startingDirectory()
{
    const QString entry
        = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, kOrvexDesktopEntryName);
    if (!entry.isEmpty())
        return QFileInfo(entry).absolutePath();
    const QString applications
        = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (QFileInfo(applications).isDir())
        return applications;
    return QCoreApplication::applicationDirPath();
}

void BlacklistWindowController::addClicked()
{
    const QString message = tr("Select the application you would like to blacklist. ");
    const QString prompt = tr("Blacklist");
    const ApplicationChoice choice
        = DialogPresenter::instance()->runApplicationChooser({ message, prompt }, this);
    switch (choice.kind) {
    case ApplicationChoice::Kind::Cancelled:
        return;
    case ApplicationChoice::Kind::Application:
        add(choice.path);
        return;
    case ApplicationChoice::Kind::Other:
        break;
    }
    OpenPanelRequest panel;
    panel.title = QStringLiteral("Orvex");
    panel.message = message;
    panel.prompt = prompt;
    panel.directory = startingDirectory();
    panel.shouldEnable = &BlacklistWindowController::shouldEnablePath;
    if (const std::optional<QString> chosen
        = DialogPresenter::instance()->runOpenPanel(panel, this))
        add(*chosen);
}

void BlacklistWindowController::add(const QString& path)
{
    if (path.isEmpty())
        return;
    // The model reads the settings anew, so the path must be stored before the reload.
    AppSettings::sharedInstance().addBlacklistedApplication(path);
    m_model->reload();
    // A model reset clears the selection without emitting selectionChanged, so the remove button
    // has to be refreshed by hand.
    tableViewClicked();
}

void BlacklistWindowController::removeClicked()
{
    const QModelIndexList selected = m_ui->tableView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Takes the path before anything is removed, as the row is valid only against the present
    // list. One click removes one entry, the first selected.
    const QString path = m_model->pathAt(selected.constFirst().row());
    if (!path.isEmpty())
        AppSettings::sharedInstance().removeBlacklistedApplication(path);
    // Reloads even when the row had no path, which brings a table that lags behind the stored list
    // up to date.
    m_model->reload();
    tableViewClicked();
}

void BlacklistWindowController::tableViewClicked()
{
    m_ui->removeButton->setEnabled(m_ui->tableView->selectionModel()->hasSelection());
}
