// Feeds arbitrary bytes to the bookmark resolver: bookmark data comes from item records,
// which anyone can edit.
#include "platform/linux/FileBookmarks.h"

#include <QLoggingCategory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (QLoggingCategory::setFilterRules(QStringLiteral("*=false")), true);
    Q_UNUSED(quiet);
    static FileBookmarks bookmarks;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool stale = false;
    QString error;
    bookmarks.resolveBookmark(bytes, &stale, &error);
    return 0;
}
