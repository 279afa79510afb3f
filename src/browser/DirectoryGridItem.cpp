#include "browser/DirectoryGridItem.h"

#include "foundation/FileNames.h"
#include "foundation/Log.h"
#include "items/FileMenuItem.h"
#include "items/OpenFailure.h"
#include "platform/Workspace.h"

#include <QFileInfo>
#include <QMenu>
#include <QUrl>

DirectoryGridItem::DirectoryGridItem(const DirectoryEntry& entry, QObject* parent)
    : QObject(parent)
    , m_entry(entry)
{ }

QStringList DirectoryGridItem::openWithAppPaths() const
{
    // No answer counts as no applications, which hides the submenu.
    return FileMenuItem(m_entry.path).openWithAppPaths().value_or(QStringList());
}

QMenu* DirectoryGridItem::menu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Open"), this, &DirectoryGridItem::openClicked);
    QMenu* openWith = menu->addMenu(tr("Open With"));
    menu->addAction(tr("Show in File Manager"), this, &DirectoryGridItem::showInFileManagerClicked);
    menuWillOpen(openWith);
    return menu;
}

void DirectoryGridItem::menuWillOpen(QMenu* openWith)
{
    m_openWithAppPaths = openWithAppPaths();
    openWith->clear();
    const Workspace* workspace = Workspace::instance();
    for (int i = 0; i < m_openWithAppPaths.size(); ++i) {
        const QString& application = m_openWithAppPaths.at(i);
        const QString name = workspace->displayName(application);
        const QIcon icon = workspace->iconForFile(application);
        QAction* action = openWith->addAction(QIcon(icon.pixmap(16, 16)), name);
        connect(action, &QAction::triggered, this, [this, i] { openWithClicked(i); });
        if (i == 0)
            openWith->addSeparator();
    }
    // The parent menu shows the submenu through this action, so hiding it removes the whole line.
    openWith->menuAction()->setVisible(!m_openWithAppPaths.isEmpty());
}

void DirectoryGridItem::openClicked()
{
    QString error;
    if (!Workspace::instance()->openUrl(FileNames::toUrl(m_entry.path), &error))
        OpenFailure::tell(m_entry.name, error);
    Q_EMIT activated();
}

void DirectoryGridItem::openWithClicked(int index)
{
    m_openWithAppPaths = openWithAppPaths();
    // The list was just read again and may be shorter than when the menu was built; an index
    // outside it opens nothing.
    if (index >= 0 && index < m_openWithAppPaths.size())
        FileMenuItem(m_entry.path).openWithAppPath(m_openWithAppPaths.at(index));
    Q_EMIT activated();
}

void DirectoryGridItem::showInFileManagerClicked()
{
    Workspace::instance()->selectFile(m_entry.path, QFileInfo(m_entry.path).absolutePath());
    Q_EMIT activated();
}
