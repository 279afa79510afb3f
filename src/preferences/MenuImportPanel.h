#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The settings window's "Import…": an open panel for another launcher's menu file, the import
// into the list file, and an alert with what was added and what was left out.
class MenuImportPanel
{
    Q_DECLARE_TR_FUNCTIONS(MenuImportPanel)
public:
    static void run(QWidget* parent);

private:
    // Where the launchers keep their menus, when one is there; else the home folder.
    static QString startingDirectory();
};
