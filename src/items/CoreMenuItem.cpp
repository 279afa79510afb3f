#include "items/CoreMenuItem.h"

#include "foundation/StoredNames.h"
#include "items/ImageCache.h"
#include "items/ItemArtwork.h"
#include "items/RecordValues.h"
#include "items/RunningApplicationQueries.h"
#include "platform/LaunchServices.h"
#include "platform/Workspace.h"

#include <QIcon>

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

bool CoreMenuItem::isFileManager(const MenuItem& item)
{
    const auto* core = dynamic_cast<const CoreMenuItem*>(&item);
    return core && core->m_name == StoredNames::kFileManagerRole;
}

QString CoreMenuItem::name() const
{
    const Workspace* workspace = Workspace::instance();
    const QString application = workspace->applicationPathForName(m_name);
    // Falls back to the role both when nothing fills it and when the application has no display
    // name.
    const QString shown = application.isEmpty() ? QString() : workspace->displayName(application);
    return shown.isEmpty() ? m_name : shown;
}

QString CoreMenuItem::roleIconName() const
{
    if (m_name == StoredNames::kFileManagerRole)
        return QStringLiteral("system-file-manager");
    if (m_name == QLatin1String("Safari"))
        return QStringLiteral("web-browser");
    return {};
}

bool CoreMenuItem::isAvailable() const
{
    return !m_name.isEmpty() && Workspace::instance()->hasApplicationNamed(m_name);
}

QImage CoreMenuItem::image()
{
    const QString application = Workspace::instance()->applicationPathForName(m_name);
    // By the application too: the desktop's choice for the role may change while we run.
    const QString key = identity() + QLatin1Char('|') + application;
    ImageCache& cache = ImageCache::sharedCache();
    const QImage cached = cache.imageForKey(key);
    if (!cached.isNull())
        return cached;
    // The icon of the application in the role, else the theme's icon for the role, and only
    // then artwork of our own.
    QIcon icon = application.isEmpty() ? QIcon() : Workspace::instance()->iconForFile(application);
    if (icon.isNull() && !roleIconName().isEmpty())
        icon = QIcon::fromTheme(roleIconName());
    const QImage image = icon.isNull()
        ? ItemArtwork::image(m_name)
        : ItemArtwork::fitted(icon.pixmap(ItemArtwork::kSide).toImage());
    cache.storeImage(image, key);
    return image;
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
    if (!m_name.isNull() && application.displayName() == m_name)
        return true;
    // The role ("Finder", "Safari", ...) stands for whichever application the desktop picked.
    if (m_name.isEmpty() || application.desktopEntryPath().isEmpty())
        return false;
    const QString rolePath = Workspace::instance()->applicationPathForName(m_name);
    return !rolePath.isEmpty() && rolePath == application.desktopEntryPath();
}
