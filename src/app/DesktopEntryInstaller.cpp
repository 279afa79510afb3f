#include "app/DesktopEntryInstaller.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/DesktopEntryReader.h"
#include "foundation/DesktopId.h"
#include "foundation/Log.h"
#include "foundation/StoredFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringTokenizer>

#include <algorithm>

namespace {
const QString& kEntryName = kOrvexDesktopEntryName;
const QString kSchemeType = QStringLiteral("x-scheme-handler/orvex-com");
// Earlier versions wrote their entry under this name: left beside, it would show twice.
const QString kOlderEntryName = QStringLiteral("orvex.desktop");
const QString kToolkitEntryName = QStringLiteral("orvex-toolkit.desktop");
const QString kToolkitSchemeType = QStringLiteral("x-scheme-handler/orvex-toolkit-com");
const QString kToolkitExecutable = QStringLiteral("orvex-toolkit");
constexpr qint64 kSmallFileCap = 16 * 1024 * 1024;

// Start-up stays clear of the regular-expression engine: it alone would keep half a
// megabyte of its code in memory for the rest of the session.
bool containsAny(const QString& text, const auto& isWanted)
{
    return std::any_of(text.cbegin(), text.cend(), isWanted);
}

// Empty unless a regular file: a FIFO put in its place must not hang the start.
QByteArray readSmallFile(const QString& path)
{
    return StoredFileReader::read(path, kSmallFileCap).bytes;
}
} // namespace

DesktopEntryInstaller::DesktopEntryInstaller(QObject* parent)
    : QObject(parent)
{ }

// The wait lasts two seconds at most; a tool still running then is killed when its QProcess is
// destroyed as a child of this object.
DesktopEntryInstaller::~DesktopEntryInstaller()
{
    // A cache refresh cut short would leave the scheme unregistered.
    if (m_process)
        m_process->waitForFinished(2000);
}

QString DesktopEntryInstaller::applicationsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/applications");
}

bool DesktopEntryInstaller::entryStarts(const QString& entryPath, const QString& executablePath)
{
    const QString self = QFileInfo(executablePath).canonicalFilePath();
    const std::optional<DesktopEntry> entry = DesktopEntryReader::read(entryPath, {});
    if (self.isEmpty() || !entry)
        return false;
    // An installed entry names the program plainly, found through PATH or by its path.
    const QString program = DesktopEntryReader::arguments(entry->exec).value(0);
    if (program.isEmpty())
        return false;
    const QString found
        = program.startsWith(u'/') ? program : QStandardPaths::findExecutable(program);
    return !found.isEmpty() && QFileInfo(found).canonicalFilePath() == self;
}

QString DesktopEntryInstaller::installedEntryFor(const QString& executablePath)
{
    const QString own = QDir(applicationsDirectory()).filePath(kEntryName);
    const QStringList entries = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("applications/") + kEntryName);
    for (const QString& entry : entries) {
        if (entry != own && entryStarts(entry, executablePath))
            return entry;
    }
    return {};
}

// Quotes are added just when a reserved character needs them: /opt/orvex stays bare, and /opt/my
// apps/orvex is put in double quotes. In /opt/a$b/orvex the dollar sign first gets one backslash,
// which is then doubled, giving "/opt/a\\$b/orvex". A backslash in the path itself ends up as
// four.
QString DesktopEntryInstaller::quotedExec(const QString& executablePath)
{
    const auto reserved
        = [](QChar c) { return c.isSpace() || QStringView(u"\"'\\><~|&;$*?#()`").contains(c); };
    // A literal percent sign would read as a field code.
    QString path = executablePath;
    // Doubling comes before the test for reserved characters, so the bare and the quoted result
    // both carry it. A percent sign alone does not call for quotes.
    path.replace(u'%', QStringLiteral("%%"));
    if (!containsAny(path, reserved))
        return path;
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // The entry format unescapes backslashes once more before Exec is split into arguments.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

// Copies the template and replaces each line that starts with Exec=. The %u at its end has the
// desktop pass one URL. An empty result means the template could not be opened, which install()
// treats as a failure.
QString DesktopEntryInstaller::textFromTemplate(
    const QString& resource, const QString& executablePath)
{
    QFile templateFile(resource);
    if (!templateFile.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(templateFile.readAll());
    const QString exec
        = QStringLiteral("Exec=") + quotedExec(executablePath) + QStringLiteral(" %u");
    QStringList lines;
    // Empty parts are kept, so blank lines and the final newline survive the split and join.
    for (const QStringView line : QStringTokenizer(text, u'\n'))
        lines.append(line.startsWith(u"Exec=") ? exec : line.toString());
    return lines.join(u'\n');
}

QString DesktopEntryInstaller::entryText(const QString& executablePath)
{
    return textFromTemplate(QStringLiteral(":/orvex/") + kEntryName, executablePath);
}

QString DesktopEntryInstaller::toolkitEntryText(const QString& toolkitPath)
{
    return textFromTemplate(QStringLiteral(":/orvex/orvex-toolkit.desktop"), toolkitPath);
}

QString DesktopEntryInstaller::toolkitBeside(const QString& executablePath)
{
    // The folder is that of the path as given; a symbolic link to orvex is not followed to its
    // target.
    const QFileInfo toolkit(QFileInfo(executablePath).dir(), kToolkitExecutable);
    return toolkit.isFile() && toolkit.isExecutable() ? toolkit.absoluteFilePath() : QString();
}

// Looks for a line such as x-scheme-handler/orvex-com=orvex.desktop; in the cache. The equals sign
// is part of the match, so a longer scheme name with the same beginning does not count. With no
// cache file the answer is false, which leads to a refresh.
bool DesktopEntryInstaller::cacheKnows(const QString& directory, const Entry& entry)
{
    const QByteArray cache = readSmallFile(directory + QStringLiteral("/mimeinfo.cache"));
    for (const QByteArray& bytes : cache.split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(entry.schemeType + u'=') && line.contains(entry.fileName))
            return true;
    }
    return false;
}

// A failure here does not stop the registration, and a new icon does not set the changed flag,
// since the MIME cache holds no icons.
void DesktopEntryInstaller::installIcon()
{
    // Menus and docks show the entry's Icon=orvex from the user's icon theme folder.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/icons/hicolor/64x64/apps/orvex.png");
    QFile source(QStringLiteral(":/orvex/icons/small-64.png"));
    if (!source.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = source.readAll();
    if (readSmallFile(path) == bytes)
        return;
    if (!QDir().mkpath(QFileInfo(path).path()))
        ORVEX_WARN() << "cannot create the folder of the icon" << path;
    else
        AtomicFileWriter::write(path, bytes, QStringLiteral("the icon"));
}

// Sets *changed to true when the cache needs a refresh and otherwise leaves it alone, so that a
// second call cannot undo what the first one found.
bool DesktopEntryInstaller::writeEntry(const QString& directory, const Entry& entry, bool* changed)
{
    const QString path = directory + u'/' + entry.fileName;
    if (readSmallFile(path) == entry.text.toUtf8()) {
        // The entry can be current while the cache lacks it, for instance after a refresh that
        // failed. Asking for one again lets a later start make up for it.
        if (!cacheKnows(directory, entry))
            *changed = true;
        ORVEX_LOG() << "desktop entry up to date:" << path;
        return true;
    }
    if (!QDir().mkpath(directory)) {
        ORVEX_WARN() << "cannot create the folder of the desktop entry" << path;
        return false;
    }
    if (!AtomicFileWriter::write(path, entry.text.toUtf8(), QStringLiteral("the desktop entry")))
        return false;
    ORVEX_LOG() << "desktop entry written:" << path;
    *changed = true;
    return true;
}

void DesktopEntryInstaller::install(const QString& executablePath)
{
    const QString installed = installedEntryFor(executablePath);
    if (!installed.isEmpty()) {
        ORVEX_LOG() << "installed desktop entry in use:" << installed;
        return;
    }
    installIcon();
    const QString directory = applicationsDirectory();
    const Entry orvex { kEntryName, kSchemeType, entryText(executablePath) };
    if (orvex.text.isEmpty() || !directory.startsWith(u'/')
        || containsAny(executablePath, [](QChar c) { return c.unicode() < 0x20; })) {
        ORVEX_WARN() << "cannot register orvex as the orvex-com URL handler";
        return;
    }
    bool changed = false;
    if (!writeEntry(directory, orvex, &changed))
        return;
    const QString older = directory + u'/' + kOlderEntryName;
    if (entryStarts(older, executablePath) && QFile::remove(older)) {
        ORVEX_LOG() << "older desktop entry removed:" << older;
        changed = true;
    }
    const QString toolkit = toolkitBeside(executablePath);
    if (!toolkit.isEmpty())
        writeEntry(directory, { kToolkitEntryName, kToolkitSchemeType, toolkitEntryText(toolkit) },
            &changed);
    if (changed)
        refreshCache(directory);
}

void DesktopEntryInstaller::refreshCache(const QString& directory)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty()) {
        ORVEX_WARN() << "update-desktop-database is missing (package desktop-file-utils): "
                        "orvex-com URLs will not reach orvex";
        return;
    }
    // One refresh at a time: a second call leaves the running one to finish.
    if (m_process)
        return;
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this,
        [this, directory](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0)
                ORVEX_LOG() << "registered as the handler of orvex-com URLs in" << directory;
            else
                ORVEX_WARN() << "update-desktop-database failed on" << directory;
            // The process object is still emitting its signal here, so it is deleted later, from
            // the event loop.
            m_process->deleteLater();
            m_process = nullptr;
        });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A process that failed to start emits no finished signal, so it is cleaned up here. After
        // a crash finished follows as well, and the handler above does the cleanup.
        if (error != QProcess::FailedToStart)
            return;
        ORVEX_WARN() << "cannot run update-desktop-database";
        m_process->deleteLater();
        m_process = nullptr;
    });
    m_process->start(tool, { directory });
}
