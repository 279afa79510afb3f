#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Where an entry stands in the imported menus ("Main › Tools"), for the lines of the import's
// summary that name what was left out.
class MenuPath
{
    Q_DECLARE_TR_FUNCTIONS(MenuPath)
public:
    MenuPath inside(const QString& menuName) const;
    // "“Close” in “Window”: a key stroke"; at the top, without the "in" part.
    QString line(const QString& entryName, const QString& reason) const;

private:
    QStringList m_names;
};
