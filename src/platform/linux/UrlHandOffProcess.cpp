#include "platform/linux/UrlHandOffProcess.h"

#include "foundation/Log.h"
#include "foundation/UrlScheme.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kOpenTimeoutMs = 10000;
constexpr int kHandlerTimeoutMs = 5000;
constexpr int kNoHandlerKeptMs = 5000;
const QString kHelperName = QStringLiteral("orvex-url-handoff");

// The scheme lower-cased, as GIO compares schemes; empty when the text has none.
QString schemeOf(const QString& url)
{
    return UrlScheme::of(url).toString().toLower();
}

// The absolute path of an executable regular file, otherwise empty; a folder does not count even
// though it has execute permission.
QString executable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}
} // namespace

UrlHandOffProcess::UrlHandOffProcess(const QString& helperPath)
    : m_helperPath(helperPath)
{
    const auto changed = [this] {
        m_answers.clear();
        m_noHandlerUntil.clear();
        // A file replaced by a rename is no longer watched: watch what is there now.
        watchRegistrations();
    };
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, changed);
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, changed);
    watchRegistrations();
}

void UrlHandOffProcess::watchRegistrations()
{
    QStringList desktops;
    // A value of "A:B" adds a-mimeapps.list and b-mimeapps.list to the names looked for in each
    // folder.
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':'))
        if (!desktop.isEmpty())
            desktops.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    const auto lists = [&desktops](const QString& directory, QStringList* paths) {
        paths->append(directory);
        paths->append(directory + QStringLiteral("/mimeapps.list"));
        for (const QString& desktop : desktops)
            paths->append(directory + u'/' + desktop);
    };
    // The user's own data folder tells when its applications folder first appears.
    QStringList paths { QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) };
    for (const QString& data :
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString applications = data + QStringLiteral("/applications");
        lists(applications, &paths);
        paths.append(applications + QStringLiteral("/mimeinfo.cache"));
    }
    for (const QString& config :
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists(config, &paths);
    QStringList existing;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    // Only paths that exist can be watched. A list file created later changes its watched folder,
    // which brings us back here to add it; paths already watched are left out.
    for (const QString& path : paths)
        if (!watched.contains(path) && QFileInfo::exists(path))
            existing.append(path);
    if (!existing.isEmpty())
        m_watcher.addPaths(existing);
}

QString UrlHandOffProcess::locateHelper()
{
    const QString directory = QCoreApplication::applicationDirPath();
    QString found = executable(directory + u'/' + kHelperName);
    if (found.isEmpty())
        found = executable(directory + QStringLiteral("/../lib/orvex/") + kHelperName);
    return found;
}

bool UrlHandOffProcess::run(const QString& command, const QString& url, QByteArray* output) const
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(m_helperPath, { command });
    if (!helper.waitForStarted(kHandlerTimeoutMs)) {
        ORVEX_WARN() << "cannot run" << m_helperPath << ":" << helper.errorString();
        return false;
    }
    helper.write(url.toUtf8());
    // Closing the channel gives the helper end-of-file, which marks the end of the URL.
    helper.closeWriteChannel();
    const int timeout = command == QLatin1String("open") ? kOpenTimeoutMs : kHandlerTimeoutMs;
    if (!helper.waitForFinished(timeout)) {
        ORVEX_WARN() << kHelperName << command << "did not finish in" << timeout << "ms";
        helper.kill();
        // After the kill, a short wait lets the process be reaped before QProcess is destroyed.
        helper.waitForFinished(1000);
        return false;
    }
    *output = helper.readAllStandardOutput();
    // A crash is checked for separately, because the exit code means nothing after one. The output
    // is filled in even on failure: openUrl() logs it as the reason.
    return helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

bool UrlHandOffProcess::openUrl(const QString& url)
{
    QByteArray reason;
    if (run(QStringLiteral("open"), url, &reason))
        return true;
    // The URL itself stays out of the log: its body may be a whole script.
    const QString scheme = schemeOf(url);
    ORVEX_WARN() << QStringLiteral("cannot open a %1: URL: %2")
                        .arg(scheme.isEmpty() ? QStringLiteral("?") : scheme,
                            reason.isEmpty() ? QStringLiteral("unknown error")
                                             : QString::fromUtf8(reason));
    return false;
}

QString UrlHandOffProcess::applicationForUrl(const QString& url) const
{
    const QString scheme = schemeOf(url);
    if (scheme.isEmpty())
        return {};
    const auto known = m_answers.constFind(scheme);
    if (known != m_answers.cend())
        return *known;
    if (const auto none = m_noHandlerUntil.constFind(scheme);
        none != m_noHandlerUntil.cend() && !none->hasExpired())
        return {};
    QByteArray output;
    if (!run(QStringLiteral("handler"), scheme + u':', &output))
        return {};
    const QString application = QString::fromUtf8(output).trimmed();
    // "None" is kept only for moments: a handler may be registered without any file this
    // process watches changing, and keeping "none" would drop every request to it unseen.
    if (application.isEmpty())
        m_noHandlerUntil.insert(scheme, QDeadlineTimer(kNoHandlerKeptMs));
    else
        m_answers.insert(scheme, application);
    return application;
}
