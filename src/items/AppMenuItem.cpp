#include "items/AppMenuItem.h"

#include "foundation/Log.h"
#include "items/OpenFailure.h"
#include "items/RunningApplicationQueries.h"
#include "items/ScopedFileAccess.h"
#include "platform/LaunchServices.h"
#include "platform/Workspace.h"

#include <algorithm>

AppMenuItem::AppMenuItem(const QString& path)
    : BookmarkedMenuItem(path)
{ }

MenuItemPtr AppMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<AppMenuItem>(new AppMenuItem);
    if (!item->readRecord(record))
        return {};
    return item;
}

QImage AppMenuItem::image()
{
    return cachedIcon(QStringLiteral("Default"));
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
