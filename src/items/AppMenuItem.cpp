#include "items/AppMenuItem.h"

#include "foundation/Log.h"
#include "items/BookmarkedPath.h"
#include "items/OpenFailure.h"
#include "items/RecordValues.h"
#include "items/RunningApplicationQueries.h"
#include "items/ScopedFileAccess.h"
#include "platform/LaunchServices.h"
#include "platform/Workspace.h"

#include <algorithm>

namespace {

const QString kClassName = QStringLiteral("AppMenuItem");

} // namespace

AppMenuItem::AppMenuItem(const QString& path)
{
    const BookmarkedPath bookmarked = BookmarkedPath::fromPath(path);
    m_bookmarkData = bookmarked.bookmarkData;
    m_path = bookmarked.path;
    m_name = Workspace::instance()->displayName(path);
}

MenuItemPtr AppMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    const auto bookmarked = BookmarkedPath::fromRecord(record, kClassName);
    if (!bookmarked)
        return {};
    auto item = std::shared_ptr<AppMenuItem>(new AppMenuItem);
    item->m_bookmarkData = bookmarked->bookmarkData;
    item->m_renewed = bookmarked->renewed;
    item->m_path = bookmarked->path;
    item->m_name = RecordValues::string(record, QStringLiteral("name"));
    return item;
}

QString AppMenuItem::identity() const
{
    return kClassName + RecordValues::orPlaceholder(m_path);
}

QImage AppMenuItem::image()
{
    return BookmarkedPath { m_bookmarkData, m_path }.cachedIcon(
        identity(), QStringLiteral("Default"));
}

void AppMenuItem::open()
{
    if (m_path.isEmpty()) {
        OpenFailure::tell(name(), QObject::tr("The application cannot be found."));
        return;
    }
    const ScopedFileAccess access(m_path);
    QString error;
    if (!Workspace::instance()->launchApplication(m_path, &error))
        OpenFailure::tell(name(), error);
}

bool AppMenuItem::isRunning() const
{
    return RunningApplicationQueries::firstRepresentedBy(*this).has_value();
}

bool AppMenuItem::canOpenPath(const QString& path) const
{
    return !m_path.isEmpty() && LaunchServices::instance()->canOpenFile(m_path, path);
}

void AppMenuItem::openPath(const QString& path)
{
    if (m_path.isEmpty())
        return;
    const ScopedFileAccess access(m_path);
    QString error;
    if (!Workspace::instance()->openFile(path, m_path, &error))
        OpenFailure::tell(name(), error);
}

void AppMenuItem::quit()
{
    RunningApplicationQueries::quitFirstRepresentedBy(*this);
}

std::optional<QVariantMap> AppMenuItem::dictionaryRepresentation() const
{
    return BookmarkedPath { m_bookmarkData, m_path }.record(kClassName, m_name);
}

bool AppMenuItem::representsRunningApplication(const RunningApplication& application) const
{
    if (m_path.isEmpty())
        return false;
    // The desktop entry matched to the process is this item's own entry.
    if (application.desktopEntryPath() == m_path)
        return true;
    const QString executable = application.executablePath();
    if (executable.isEmpty() || !executable.startsWith(m_path))
        return false;
    // Only at a path boundary: /opt/Foo holds nothing of /opt/FooBar, nor /usr/bin/python3
    // of /usr/bin/python3.11.
    const QStringView rest = QStringView(executable).mid(m_path.size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')) && !m_path.endsWith(QLatin1Char('/')))
        return false;
    // An application nested inside the directory is not this application.
    const QList<QStringView> folders = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::none_of(folders.begin(), folders.end() - (folders.isEmpty() ? 0 : 1),
        [](QStringView folder) { return folder.endsWith(QLatin1String(".app")); });
}
