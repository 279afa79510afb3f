#include "toolkit/ToolkitLog.h"

#include "foundation/LogFile.h"

QString ToolkitLog::defaultPath()
{
    return LogFile::defaultPath(QStringLiteral("toolkit.log"));
}

void ToolkitLog::install(const QString& path)
{
    LogFile::install(path, QStringLiteral("orvex-toolkit"));
}
