#include "browser/DirectoryViewController.h"

#include "browser/DirectoryGridItem.h"
#include "browser/DirectoryListing.h"
#include "browser/DirectoryModel.h"
#include "browser/DirectoryViewControllerDelegate.h"
#include "browser/LocalDirectorySource.h"
#include "foundation/FileNames.h"
#include "foundation/Log.h"
#include "items/OpenFailure.h"
#include "platform/Workspace.h"
#include "ui_DirectoryViewController.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace {

// Only what a user can step back to: never above the folder the browser was opened on.
QString parentFolder(const QString& path)
{
    // The limit is kept by backClicked, which calls this only below the opening folder. The path
    // must have no trailing slash: "/a/b" gives "/a", but "/a/b/" would give "/a/b" and stay in
    // place.
    return QFileInfo(path).absolutePath();
}

QString displayNameOf(const QString& path)
{
    const QString name = Workspace::instance()->displayName(path);
    if (!name.isEmpty())
        return name;
    // The file system root "/" has an empty file name, so the path itself is shown.
    const QString fileName = QFileInfo(path).fileName();
    return fileName.isEmpty() ? path : fileName;
}

// Return on the grid acts as a click on the current entry.
class ReturnKeyFilter : public QObject
{
public:
    ReturnKeyFilter(QObject* parent, std::function<void()> onReturn)
        : QObject(parent)
        , m_onReturn(std::move(onReturn))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onReturn();
                // Consumes the key, so the view does not act on it as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onReturn;
};

} // namespace

DirectoryViewController::DirectoryViewController(const QUrl& url, QWidget* parent)
    : DirectoryViewController(url, std::make_shared<LocalDirectorySource>(), parent)
{ }

DirectoryViewController::DirectoryViewController(
    const QUrl& url, std::shared_ptr<const DirectorySource> source, QWidget* parent)
    : QWidget(parent)
    , m_rootUrl(url)
    , m_currentPath(QDir::cleanPath(FileNames::decode(FileNames::pathBytes(url))))
    , m_model(new DirectoryModel(this))
    , m_listing(new DirectoryListing(std::move(source), this))
    , m_ui(std::make_unique<Ui::DirectoryViewController>())
{
    m_ui->setupUi(this);
    m_ui->collectionView->setModel(m_model);
    m_ui->collectionView->setGridSize(kCellSize);
    m_ui->collectionView->setIconSize(QSize(56, 56));
    m_ui->messageLabel->hide();
    connect(m_ui->backButton, &QToolButton::clicked, this, &DirectoryViewController::backClicked);
    connect(m_ui->collectionView, &QListView::clicked, this, [this](const QModelIndex& index) {
        const DirectoryEntry entry = m_model->entry(index);
        collectionViewItemClick(&entry);
    });
    connect(m_ui->collectionView, &QWidget::customContextMenuRequested, this,
        &DirectoryViewController::showEntryMenu);
    m_ui->collectionView->installEventFilter(new ReturnKeyFilter(this, [this] {
        const QModelIndex current = m_ui->collectionView->currentIndex();
        if (!current.isValid())
            return;
        const DirectoryEntry entry = m_model->entry(current);
        collectionViewItemClick(&entry);
    }));
    connect(m_listing, &DirectoryListing::entriesArrived, this,
        [this](const DirectoryEntries& entries) {
            m_model->append(entries);
            entriesArrived();
        });
    connect(m_listing, &DirectoryListing::finished, this, &DirectoryViewController::listingDone);
    setFocusProxy(m_ui->collectionView);
    reloadData();
}

// Defined here, where the generated Ui class is complete, as the unique_ptr needs to delete it.
DirectoryViewController::~DirectoryViewController() = default;

bool DirectoryViewController::isAtRoot() const
{
    return m_currentPath == QDir::cleanPath(FileNames::decode(FileNames::pathBytes(m_rootUrl)));
}

bool DirectoryViewController::isBusy() const
{
    return m_listing->isBusy();
}

QString DirectoryViewController::title() const
{
    return m_ui->titleField->text();
}

QString DirectoryViewController::message() const
{
    // Tests the label's own hidden flag, not its visibility, so a message is reported even before
    // the browser is on screen.
    return m_ui->messageLabel->isHidden() ? QString() : m_ui->messageLabel->text();
}

QWidget* DirectoryViewController::collectionView() const
{
    return m_ui->collectionView;
}

void DirectoryViewController::reloadData()
{
    m_model->clear();
    m_ui->messageLabel->hide();
    m_ui->titleField->setText(displayNameOf(m_currentPath));
    setWindowTitle(m_ui->titleField->text());
    const bool atRoot = isAtRoot();
    m_ui->backButton->setIcon(atRoot ? QIcon::fromTheme(QStringLiteral("window-close"),
                                  style()->standardIcon(QStyle::SP_TitleBarCloseButton))
                                     : QIcon::fromTheme(QStringLiteral("go-previous"),
                                         style()->standardIcon(QStyle::SP_ArrowLeft)));
    m_ui->backButton->setAccessibleName(atRoot ? tr("Close") : tr("Back"));
    m_ui->backButton->setToolTip(m_ui->backButton->accessibleName());
    m_ui->busyIndicator->show();
    m_listing->start(m_currentPath);
    requestSize();
}

void DirectoryViewController::entriesArrived()
{
    requestSize();
}

void DirectoryViewController::listingDone(const QString& error)
{
    m_ui->busyIndicator->hide();
    // An error may follow entries that were already read; they stay in the grid beside the
    // message. The empty-folder text appears only when reading succeeded.
    if (!error.isEmpty()) {
        ORVEX_WARN() << "folder browser:" << m_currentPath << error;
        m_ui->messageLabel->setText(error);
        m_ui->messageLabel->show();
    } else if (m_model->rowCount() == 0) {
        m_ui->messageLabel->setText(tr("This folder is empty."));
        m_ui->messageLabel->show();
    }
    requestSize();
    Q_EMIT listingFinished();
}

void DirectoryViewController::requestSize()
{
    // 9 entries still get 300 × 300, the tenth asks for 400 × 400.
    const QSize wanted = m_model->rowCount() > kSmallCount ? kLargeSize : kSmallSize;
    // False means the owner has already applied the size; resizing here would repeat its work.
    if (m_delegate && !m_delegate->wantsResizeToSize(this, wanted))
        return;
    if (size() != wanted)
        resize(wanted);
}

void DirectoryViewController::backClicked()
{
    if (!isAtRoot()) {
        m_currentPath = parentFolder(m_currentPath);
        reloadData();
        return;
    }
    if (m_delegate)
        m_delegate->didFinishWithSelection(this, false);
}

void DirectoryViewController::collectionViewItemClick(const DirectoryEntry* entry)
{
    if (!entry) {
        if (m_delegate)
            m_delegate->didFinishWithSelection(this, true);
        return;
    }
    if (entry->entersOnClick() && FileNames::isDirectory(entry->path)) {
        m_currentPath = QDir::cleanPath(entry->path);
        reloadData();
        return;
    }
    QString error;
    if (Workspace::instance()->openUrl(FileNames::toUrl(entry->path), &error)) {
        if (m_delegate)
            m_delegate->didFinishWithSelection(this, true);
    } else {
        OpenFailure::tell(entry->name, error);
    }
}

void DirectoryViewController::showEntryMenu(const QPoint& position)
{
    const QModelIndex index = m_ui->collectionView->indexAt(position);
    if (!index.isValid())
        return;
    // Created without a parent because the menu does not exist yet. It then becomes the menu's
    // child and is deleted with it, which keeps it alive for as long as its actions can be chosen.
    auto* item = new DirectoryGridItem(m_model->entry(index));
    connect(
        item, &DirectoryGridItem::activated, this, [this] { collectionViewItemClick(nullptr); });
    QMenu* menu = item->menu(this);
    item->setParent(menu);
    // The position is relative to the viewport, not to the view's frame.
    menu->popup(m_ui->collectionView->viewport()->mapToGlobal(position));
}
