// refresh and persist of a 1,000-item list, and the composite icon of an 8-member
// collection. Prints the median and worst of many runs in milliseconds.
#include "foundation/PropertyList.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/ImageCache.h"
#include "items/MenuItemArray.h"
#include "platform/linux/FileBookmarks.h"
#include "platform/linux/PlistPreferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Times each round on its own and judges by the median alone; the worst time is only printed. At
// least one round is needed, since the middle and last elements are read without a check. 50
// rounds give index 25, the 26th smallest.
void report(const char* name, const std::function<void()>& run, int rounds, double targetMs)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    QTextStream(stdout) << name << ": median " << QString::number(median, 'f', 3) << " ms, worst "
                        << QString::number(times.back(), 'f', 3) << " ms (target < " << targetMs
                        << " ms) " << (median < targetMs ? "OK" : "TOO SLOW") << Qt::endl;
}

// Builds a fixed mix from the last digit of the index: 100 applications, 100 files, 400 links, 200
// scripts, 100 core items and 100 collections of three members each. The folder must already
// exist, because opening a file does not create its directory.
QVariantList thousandRecords(const QString& folder, FileBookmarks& bookmarks)
{
    QVariantList records;
    for (int i = 0; i < 1000; ++i) {
        switch (i % 10) {
        case 0:
        case 1: {
            const QString path = folder + QStringLiteral("/file%1.txt").arg(i);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("x");
            // Closed first, so that the content is on disk when the bookmark is made.
            file.close();
            // Digit 0 gives an application and digit 1 a file: record 20 is an AppMenuItem and
            // record 21 a FileMenuItem. Both point at a plain text file.
            records.append(QVariantMap { { "class", i % 10 ? "FileMenuItem" : "AppMenuItem" },
                { "name", QFileInfo(path).fileName() },
                { "bookmarkData", bookmarks.createBookmark(path) } });
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
            records.append(QVariantMap { { "class", "LinkMenuItem" },
                { "name", QStringLiteral("Link %1").arg(i) }, { "imageKey", "" },
                { "url", QStringLiteral("https://example.org/%1").arg(i) } });
            break;
        case 6:
        case 7:
            records.append(QVariantMap { { "class", "AppleScriptMenuItem" },
                { "name", QStringLiteral("Script %1").arg(i) }, { "imageKey", "" },
                { "script", QString(400, QLatin1Char('x')) } });
            break;
        case 8:
            records.append(QVariantMap { { "class", "CoreMenuItem" }, { "name", "Safari" } });
            break;
        default:
            records.append(QVariantMap { { "class", "CollectionMenuItem" },
                { "name", QStringLiteral("Group %1").arg(i) },
                { "subitems",
                    QVariantList { QVariantMap { { "class", "CoreMenuItem" }, { "name", "Mail" } },
                        QVariantMap { { "class", "CoreMenuItem" }, { "name", "iTunes" } },
                        QVariantMap { { "class", "LinkMenuItem" }, { "name", "In group" },
                            { "url", "https://qt.io" } } } } });
        }
    }
    return records;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed. No display is needed this way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    PlistPreferences preferences(dir.filePath("preferences.plist"));
    FileBookmarks bookmarks;
    // Both are installed before the list is loaded and outlive it, being declared earlier in main.
    Preferences::setInstance(&preferences);
    Bookmarks::setInstance(&bookmarks);

    const QString listPath = dir.filePath("menuItems.plist");
    // Makes the folder that thousandRecords writes its files into.
    QDir().mkpath(dir.filePath("files"));
    PropertyList::writeFile(listPath, thousandRecords(dir.filePath("files"), bookmarks));

    MenuItemArray list(listPath);
    QTextStream(stdout) << "list of " << list.count() << " items" << Qt::endl;
    // Runs before the persist rounds, so it reads the file as it was written above and not one
    // that persist has saved.
    report(
        "refresh (1,000 items)", [&] { list.refresh(); }, 50, 30);
    report(
        "persist (1,000 items)", [&] { list.persist(); }, 50, 30);

    CollectionMenuItem collection(QStringLiteral("Eight"));
    // Eight members but six different names, as Finder and Safari come twice.
    for (const char* name :
        { "Finder", "Launchpad", "App Store", "iTunes", "Safari", "Mail", "Finder", "Safari" })
        collection.addSubitem(std::make_shared<CoreMenuItem>(QString::fromLatin1(name)));
    collection.image(); // the members' artwork is drawn once and kept
    report(
        "composite icon (8 members)",
        [&] {
            // Drops the finished composite so that every round has to draw it again. Without this,
            // the rounds would time a cache lookup.
            ImageCache::sharedCache().removeImageForKey(collection.identity());
            collection.image();
        },
        200, 2);
    return 0;
}
