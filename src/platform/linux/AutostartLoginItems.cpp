#include "platform/linux/AutostartLoginItems.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/DesktopEntryReader.h"
#include "foundation/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The exec text goes in unchanged, so it must already have passed through execLine().
QByteArray entry(const QString& exec, bool enabled)
{
    QByteArray text = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=Orvex\n"
                      "Comment=Ring launcher\n"
                      "Icon=orvex\n"
                      "Exec="
        + exec.toUtf8()
        + "\n"
          "Terminal=false\n"
          "X-GNOME-Autostart-enabled="
        + (enabled ? "true" : "false") + "\n";
    if (!enabled)
        text += "Hidden=true\n";
    return text;
}

} // namespace

QString AutostartLoginItems::defaultEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/orvex.desktop");
}

AutostartLoginItems::AutostartLoginItems(const QString& entryPath, const QString& executable)
    : m_entryPath(entryPath)
    , m_executable(executable)
{ }

QString AutostartLoginItems::execLine(const QString& executable)
{
    // Inside double quotes the Exec key escapes " ` $ \ with a backslash; the string value
    // itself then escapes every backslash once more.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (const QChar c : executable)
        needsQuotes = needsQuotes || reserved.contains(c);
    // A percent sign alone needs no quotes, only doubling: /opt/100%/app becomes /opt/100%%/app.
    if (!needsQuotes)
        return QString(executable).replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Both levels of escaping are applied in one pass. For example /opt/a b/$x becomes "/opt/a
    // b/\\$x", and a single backslash becomes four.
    QString quoted;
    for (const QChar c : executable) {
        if (c == QLatin1Char('%')) // a field code otherwise
            quoted += QStringLiteral("%%");
        else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool AutostartLoginItems::launchesAtLogin() const
{
    const std::optional<DesktopEntry> entry = DesktopEntryReader::read(m_entryPath, {});
    return entry && entry->isApplication() && !entry->hidden && !entry->exec.isEmpty();
}

QString AutostartLoginItems::buildTreeProgram() const
{
    const std::optional<DesktopEntry> entry = DesktopEntryReader::read(m_entryPath, {});
    if (!entry || entry->hidden)
        return {};
    const QStringList arguments = DesktopEntryReader::arguments(entry->exec);
    if (arguments.isEmpty() || !QFileInfo(arguments.first()).isAbsolute())
        return {};
    // A CMake build tree has its cache at its top.
    for (QDir folder = QFileInfo(arguments.first()).dir(); !folder.isRoot();) {
        if (QFileInfo::exists(folder.filePath(QStringLiteral("CMakeCache.txt"))))
            return arguments.first();
        if (!folder.cdUp())
            break;
    }
    return {};
}

bool AutostartLoginItems::setLaunchAtLogin(bool enabled)
{
    if (!enabled && !QFileInfo::exists(m_entryPath))
        return true; // nothing to turn off
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    const QString executable
        = m_executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_executable;
    // Only turning on needs a program to start; a disabled entry is written even with an empty
    // Exec value.
    if (enabled && executable.isEmpty()) {
        ORVEX_WARN() << "launch at login: the program's own path is unknown";
        return false;
    }
    const QByteArray text = entry(execLine(executable), enabled);
    // The autostart folder may not exist yet for a new user; mkpath() also succeeds when it is
    // already there.
    if (!QDir().mkpath(folder)) {
        ORVEX_WARN() << "cannot write the autostart entry" << m_entryPath
                     << ": cannot create its folder";
        return false;
    }
    if (!AtomicFileWriter::write(m_entryPath, text, QStringLiteral("the autostart entry")))
        return false;
    ORVEX_LOG() << (enabled ? "launch at login on:" : "launch at login off:") << m_entryPath;
    return true;
}
