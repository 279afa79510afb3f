#include "import/ApplicationMatcher.h"

#include "foundation/DesktopEntryDirectories.h"
#include "foundation/DesktopEntryReader.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool isFieldCode(const QString& argument)
{
    return argument.size() == 2 && argument.startsWith(u'%');
}

// The program as a path where it can be found, else as written.
QString resolvedProgram(const QString& program)
{
    const QString found
        = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QString canonical = QFileInfo(found).canonicalFilePath();
    return canonical.isEmpty() ? program : canonical;
}

QStringList comparable(const QString& commandLine)
{
    QStringList arguments;
    for (const QString& argument : DesktopEntryReader::arguments(commandLine)) {
        if (!isFieldCode(argument))
            arguments.append(argument);
    }
    if (!arguments.isEmpty())
        arguments.first() = resolvedProgram(arguments.first());
    return arguments;
}

} // namespace

ApplicationMatcher::ApplicationMatcher(QList<DesktopEntry> entries)
    : m_entries(std::move(entries))
{ }

ApplicationMatcher ApplicationMatcher::forThisDesktop()
{
    return ApplicationMatcher(
        DesktopEntryDirectories::entries(DesktopEntryDirectories::applicationDirectories(),
            DesktopEntryReader::localeKeys(DesktopEntryReader::messagesLocale())));
}

QString ApplicationMatcher::entryPathFor(const QString& commandLine) const
{
    const QStringList wanted = comparable(commandLine);
    if (wanted.isEmpty())
        return {};
    for (const DesktopEntry& entry : m_entries) {
        if (entry.isApplication() && !entry.hidden && !entry.noDisplay
            && comparable(entry.exec) == wanted)
            return entry.path;
    }
    return {};
}
