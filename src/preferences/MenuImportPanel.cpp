#include "preferences/MenuImportPanel.h"

#include "import/ImportedItems.h"
#include "import/MenuImport.h"
#include "items/MenuItemArray.h"
#include "preferences/DialogPresenter.h"

#include <QDir>
#include <QStandardPaths>

QString MenuImportPanel::startingDirectory()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : { QStringLiteral("/gnome-pie"), QStringLiteral("/kando") }) {
        if (QDir(config + folder).exists())
            return config + folder;
    }
    return QDir::homePath();
}

void MenuImportPanel::run(QWidget* parent)
{
    DialogPresenter* dialogs = DialogPresenter::instance();
    const std::optional<QString> path = dialogs->runOpenPanel(
        { tr("Import"),
            tr("Choose the menus to bring along: Gnome-Pie’s pies.conf or Kando’s menus.json."),
            tr("Import"), startingDirectory(), {} },
        parent);
    if (!path)
        return;
    ImportedMenus menus = MenuImport::readFile(*path);
    AlertRequest alert;
    if (menus.failed()) {
        alert.style = AlertRequest::Style::Critical;
        alert.messageText = tr("Nothing was imported");
        alert.informativeText = MenuImport::failure(*path, menus.error);
    } else {
        MenuItemArray list;
        ImportedItems items(ApplicationMatcher::forThisDesktop());
        const QStringList added = MenuImport::appendTo(list, menus, items);
        alert.messageText = added.isEmpty() ? tr("Nothing was imported") : tr("Menus imported");
        alert.informativeText = MenuImport::summary(*path, added, menus.leftOut);
    }
    dialogs->runAlert(alert, parent);
}
