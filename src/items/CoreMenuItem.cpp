#include "items/CoreMenuItem.h"

#include "items/ItemArtwork.h"
#include "items/RecordValues.h"
#include "items/RunningApplicationQueries.h"
#include "platform/LaunchServices.h"
#include "platform/Workspace.h"

CoreMenuItem::CoreMenuItem(const QString& name)
    : m_name(name)
{ }

MenuItemPtr CoreMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    return std::make_shared<CoreMenuItem>(RecordValues::string(record, QStringLiteral("name")));
}

QString CoreMenuItem::identity() const
{
    return QStringLiteral("CoreMenuItem") + RecordValues::orPlaceholder(m_name);
}

QImage CoreMenuItem::image()
{
    return ItemArtwork::image(m_name);
}

void CoreMenuItem::open()
{
    Workspace::instance()->launchApplicationNamed(m_name);
}

bool CoreMenuItem::isRunning() const
{
    return RunningApplicationQueries::firstRepresentedBy(*this).has_value();
}

bool CoreMenuItem::canOpenPath(const QString& path) const
{
    if (m_name == QLatin1String("Launchpad") || m_name == QLatin1String("App Store"))
        return false;
    // The desktop's own application for the role decides, as it is the one that opens it.
    const QString application = Workspace::instance()->applicationPathForName(m_name);
    return !application.isEmpty() && LaunchServices::instance()->canOpenFile(application, path);
}

void CoreMenuItem::openPath(const QString& path)
{
    Workspace::instance()->openFileWithApplicationNamed(path, m_name);
}

void CoreMenuItem::quit()
{
    RunningApplicationQueries::quitFirstRepresentedBy(*this);
}

std::optional<QVariantMap> CoreMenuItem::dictionaryRepresentation() const
{
    return QVariantMap { { QStringLiteral("class"), QStringLiteral("CoreMenuItem") },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) } };
}

bool CoreMenuItem::representsRunningApplication(const RunningApplication& application) const
{
    if (!m_name.isNull() && application.localizedName() == m_name)
        return true;
    // The role ("Finder", "Safari", ...) stands for whichever application the desktop picked.
    if (m_name.isEmpty() || application.bundlePath().isEmpty())
        return false;
    const QString rolePath = Workspace::instance()->applicationPathForName(m_name);
    return !rolePath.isEmpty() && rolePath == application.bundlePath();
}
