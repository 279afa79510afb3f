#include "items/FileMenuItem.h"

#include "foundation/FileNames.h"
#include "foundation/Log.h"
#include "items/OpenFailure.h"
#include "items/ScopedFileAccess.h"
#include "platform/LaunchServices.h"
#include "platform/Workspace.h"

#include <QCollator>
#include <QUrl>

#include <algorithm>

FileMenuItem::FileMenuItem(const QString& path)
    : BookmarkedMenuItem(path)
{ }

MenuItemPtr FileMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<FileMenuItem>(new FileMenuItem);
    if (!item->readRecord(record))
        return {};
    return item;
}

bool FileMenuItem::isDirectory() const
{
    if (m_path.isEmpty())
        return false;
    const ScopedFileAccess access(m_path);
    return FileNames::isDirectory(m_path);
}

QImage FileMenuItem::image()
{
    return cachedIcon(isDirectory() ? QStringLiteral("Folder") : QStringLiteral("Document"));
}

void FileMenuItem::open()
{
    if (m_path.isEmpty()) {
        OpenFailure::tell(name(), QObject::tr("The file cannot be found."));
        return;
    }
    Workspace* workspace = Workspace::instance();
    const ScopedFileAccess access(m_path);
    if (FileNames::isDirectory(m_path)) {
        workspace->selectFile(QString(), m_path);
    } else if (FileNames::exists(m_path)) {
        QString error;
        if (!workspace->openUrl(FileNames::toUrl(m_path), &error))
            OpenFailure::tell(name(), error);
    } else {
        OpenFailure::tell(name(), QObject::tr("The file is not there any more."));
    }
}

std::optional<QStringList> FileMenuItem::openWithAppPaths() const
{
    if (m_path.isEmpty())
        return std::nullopt;
    const LaunchServices* launchServices = LaunchServices::instance();
    QString defaultApplication;
    QStringList all;
    {
        // The inner block ends the access before the names are looked up and sorted, which need no
        // access to the file.
        const ScopedFileAccess access(m_path);
        defaultApplication = launchServices->defaultApplicationForFile(m_path);
        all = launchServices->applicationsForFile(m_path);
    }
    QStringList others;
    for (const QString& application : std::as_const(all)) {
        if (application != defaultApplication)
            others.append(application);
    }
    // Without a default the list keeps the order LaunchServices gave; only the list behind a
    // default is sorted.
    if (defaultApplication.isEmpty())
        return others;

    const Workspace* workspace = Workspace::instance();
    // Names are fetched once per application beforehand, since the sort compares the same ones
    // many times.
    QHash<QString, QString> names;
    for (const QString& application : std::as_const(others))
        names.insert(application, workspace->displayName(application));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(others.begin(), others.end(), [&](const QString& a, const QString& b) {
        return collator.compare(names.value(a), names.value(b)) < 0;
    });
    // The default goes in after sorting to stay first. From B, D, A with default D, the others B,
    // A sort to A, B and the answer is D, A, B.
    others.prepend(defaultApplication);
    return others;
}

void FileMenuItem::openWithAppPath(const QString& applicationPath)
{
    if (m_path.isEmpty())
        return;
    const ScopedFileAccess access(m_path);
    QString error;
    if (!Workspace::instance()->openFile(m_path, applicationPath, &error))
        OpenFailure::tell(name(), error);
}
