/*
 * Fills a list model once from the given applications and shows it through a filtering proxy, so
 * typing changes which rows appear and leaves the items alone. Typing, arrow keys and clicks all
 * meet in the list view's current index, which enables the choose button and is what choose()
 * reads. The outcome and path are set before the dialog is accepted, so a caller reads them after
 * exec() returns; a cancelled run leaves the outcome it started with.
 */
#include "preferences/ApplicationChooser.h"

#include "ui_ApplicationChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

constexpr int kPathRole = Qt::UserRole + 1;
// What the search field matches: the name and the desktop-file id ("gedit" finds "Text Editor").
constexpr int kSearchRole = Qt::UserRole + 2;

QIcon iconFor(const QString& iconName)
{
    // Looked up on the first call and shared by later ones.
    static const QIcon fallback = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (iconName.isEmpty())
        return fallback;
    if (QDir::isAbsolutePath(iconName))
        return QIcon(iconName);
    return QIcon::fromTheme(iconName, fallback);
}

} // namespace

ApplicationChooser::ApplicationChooser(
    const QList<InstalledApplication>& applications, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ApplicationChooser>())
    , m_applications(new QStandardItemModel(this))
    , m_shown(new QSortFilterProxyModel(this))
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    for (const InstalledApplication& application : applications) {
        auto* item = new QStandardItem(iconFor(application.iconName), application.name);
        item->setData(application.path, kPathRole);
        // Dropping eight characters removes ".desktop": "org.example.Editor.desktop" is searched
        // as "org.example.Editor", so typing "desktop" does not match the whole list. The id must
        // be at least eight characters long.
        item->setData(application.name + u' ' + application.id.chopped(8), kSearchRole);
        item->setToolTip(application.path);
        m_applications->appendRow(item);
    }
    m_shown->setSourceModel(m_applications);
    m_shown->setFilterRole(kSearchRole);
    m_shown->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_ui->listView->setModel(m_shown);

    connect(m_ui->searchField, &QLineEdit::textChanged, this, &ApplicationChooser::searchChanged);
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the wrong one.
    connect(m_ui->listView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &ApplicationChooser::updateChooseButton);
    connect(m_ui->listView, &QAbstractItemView::activated, this, &ApplicationChooser::choose);
    connect(m_ui->chooseButton, &QAbstractButton::clicked, this, &ApplicationChooser::choose);
    connect(m_ui->otherButton, &QAbstractButton::clicked, this, &ApplicationChooser::chooseOther);
    connect(m_ui->cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
    // Up and Down move through the list while the search field keeps the typing.
    m_ui->searchField->installEventFilter(this);
    m_ui->searchField->setFocus();
    // Puts the dialog into its starting state: all rows shown, the first one current, the empty
    // label and choose button set to match.
    searchChanged(QString());
}

// Defined here, where the Ui class is complete, because unique_ptr needs that to delete it.
ApplicationChooser::~ApplicationChooser() = default;

void ApplicationChooser::setMessage(const QString& message)
{
    m_ui->messageLabel->setText(message);
    m_ui->messageLabel->setVisible(!message.isEmpty());
}

void ApplicationChooser::setPrompt(const QString& prompt)
{
    m_ui->chooseButton->setText(prompt);
}

QLineEdit* ApplicationChooser::searchField() const
{
    return m_ui->searchField;
}
QListView* ApplicationChooser::listView() const
{
    return m_ui->listView;
}
QAbstractButton* ApplicationChooser::chooseButton() const
{
    return m_ui->chooseButton;
}
QAbstractButton* ApplicationChooser::otherButton() const
{
    return m_ui->otherButton;
}

QStringList ApplicationChooser::shownNames() const
{
    QStringList names;
    for (int row = 0; row < m_shown->rowCount(); ++row)
        names << m_shown->index(row, 0).data().toString();
    return names;
}

void ApplicationChooser::searchChanged(const QString& text)
{
    // Matches the text literally anywhere in the search role, so "c++" needs no escaping. Blank
    // input becomes an empty filter, which accepts every row.
    m_shown->setFilterFixedString(text.trimmed());
    // The best match is ready for Return.
    m_ui->listView->setCurrentIndex(m_shown->index(0, 0));
    // With no rows left, index(0, 0) is invalid and the list has no current item.
    m_ui->emptyLabel->setVisible(m_shown->rowCount() == 0);
    // Called directly because currentChanged stays silent when the index does not change, as with
    // an empty list at the start.
    updateChooseButton();
}

void ApplicationChooser::updateChooseButton()
{
    m_ui->chooseButton->setEnabled(m_ui->listView->currentIndex().isValid());
}

void ApplicationChooser::choose()
{
    const QModelIndex current = m_ui->listView->currentIndex();
    if (!current.isValid())
        return;
    m_outcome = Outcome::Application;
    m_chosenPath = current.data(kPathRole).toString();
    accept();
}

void ApplicationChooser::chooseOther()
{
    m_outcome = Outcome::Other;
    // Keeps the path empty unless an application was chosen.
    m_chosenPath.clear();
    accept();
}

bool ApplicationChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->searchField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown) {
            // Delivered at once, so the list moves its current index and updates the button before
            // this returns. Returning true then keeps the key from the search field.
            QCoreApplication::sendEvent(m_ui->listView, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
