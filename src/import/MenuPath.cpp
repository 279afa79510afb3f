#include "import/MenuPath.h"

MenuPath MenuPath::inside(const QString& menuName) const
{
    MenuPath path = *this;
    path.m_names.append(menuName);
    return path;
}

QString MenuPath::line(const QString& entryName, const QString& reason) const
{
    if (m_names.isEmpty())
        return tr("“%1”: %2").arg(entryName, reason);
    return tr("“%1” in “%2”: %3").arg(entryName, m_names.join(QStringLiteral(" › ")), reason);
}
