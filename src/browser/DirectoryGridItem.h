#pragma once

#include "browser/DirectoryEntry.h"

#include <QObject>
#include <QStringList>

class QMenu;

// What can be done with one entry of the folder browser: open it, open it with another
// application, show it in the file manager, and the context menu offering those three. Each
// action reports through activated() so the browser can finish, also when opening failed.
class DirectoryGridItem : public QObject
{
    Q_OBJECT

public:
    explicit DirectoryGridItem(const DirectoryEntry& entry, QObject* parent = nullptr);

    DirectoryEntry representedObject() const { return m_entry; }

    // The default application first, then the others by name; without a default, in the
    // registry's order.
    QStringList openWithAppPaths() const;
    // The context menu: "Open", "Open With" (hidden when nothing can open the entry; the
    // default application followed by a separator), "Show in File Manager".
    QMenu* menu(QWidget* parent);

    void openClicked();
    void openWithClicked(int index);
    void showInFileManagerClicked();

Q_SIGNALS:
    void activated();

private:
    void menuWillOpen(QMenu* openWith);

    DirectoryEntry m_entry;
    QStringList m_openWithAppPaths;
};
