#include "ItemTestPlatform.h"
#include "items/CollectionMenuItem.h"
#include "items/ColorControls.h"
#include "items/CompositeIconLayout.h"
#include "items/CoreMenuItem.h"
#include "items/ImageCache.h"
#include "items/ImageStore.h"
#include "items/ItemArtwork.h"
#include "items/LinkMenuItem.h"
#include "items/RunningAppMenuItem.h"
#include "items/ShellScriptMenuItem.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

QImage solid(const QColor& color, int width = 64, int height = 64)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// An item whose image the test chooses (none for a null image).
class PictureItem : public MenuItem
{
public:
    PictureItem(QString id, QImage image)
        : m_id(std::move(id))
        , m_image(std::move(image))
    { }
    QString identity() const override { return m_id; }
    QImage image() override { return m_image; }

private:
    QString m_id;
    QImage m_image;
};

QList<QString> tifFiles(const QString& folder)
{
    return QDir(folder).entryList({ "*.tif" });
}

} // namespace

// The image store, the icon cache, composite icons, running-application icons, artwork.
class tst_ItemImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<ItemTestPlatform>();
        QDir store(ImageStore::sharedStore().folderPath());
        for (const QString& file : store.entryList(QDir::Files))
            store.remove(file);
    }
    void cleanup() { m_platform.reset(); }

    void cacheEvictsTheOldestFirst()
    {
        ImageCache cache;
        const QImage image = solid(Qt::red);
        for (int i = 0; i < 35; ++i)
            cache.storeImage(image, QString::number(i));
        // Reading the oldest entry does not save it.
        QVERIFY(!cache.imageForKey("0").isNull());
        cache.storeImage(image, "35");
        QVERIFY(cache.imageForKey("0").isNull());
        for (int i = 1; i <= 35; ++i)
            QVERIFY2(
                !cache.imageForKey(QString::number(i)).isNull(), qPrintable(QString::number(i)));
        QCOMPARE(cache.keys().size(), 35);
        QCOMPARE(cache.keys().first(), "1");

        cache.removeImageForKey("absent");
        QCOMPARE(cache.keys().size(), 35);
        cache.removeImageForKey("20");
        QVERIFY(cache.imageForKey("20").isNull());
        cache.storeImage(QImage(), "null image");
        cache.storeImage(image, QString());
        QCOMPARE(cache.keys().size(), 34);
    }

    void storeRoundTrip()
    {
        ImageStore& store = ImageStore::sharedStore();
        QCOMPARE(store.folderPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/ImageStore");
        QCOMPARE(store.filePathForKey("123"), store.folderPath() + "/123.tif");
        QVERIFY(store.filePathForKey("").isEmpty());
        QVERIFY(store.imageForKey("").isNull());

        QImage image = solid(QColor(10, 200, 30), 40, 20);
        store.storeImage(image, "123");
        const QImage back = store.imageForKey("123");
        QCOMPARE(back.size(), image.size());
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32).pixel(5, 5), image.pixel(5, 5));
        QCOMPARE(tifFiles(store.folderPath()), QStringList { "123.tif" });
        store.removeImageForKey("123");
        QVERIFY(tifFiles(store.folderPath()).isEmpty());
        store.removeImageForKey("123"); // already gone: quiet
    }

    void badFilesAndKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("contents"); // written as KEY.tif when the key is a number
        QTest::newRow("missing") << "77" << QByteArray();
        QTest::newRow("empty file") << "78" << QByteArray("");
        QTest::newRow("corrupt") << "79" << QByteArray("II*\0garbage", 11);
        QTest::newRow("key with a path") << "../menuItems" << QByteArray();
        QTest::newRow("key not a number") << "abc" << QByteArray();
        QTest::newRow("FIFO") << "80" << QByteArray("<fifo>");
        QTest::newRow("link to /dev/zero") << "81" << QByteArray("<zero>");
    }

    void badFilesAndKeys()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, contents);
        ImageStore& store = ImageStore::sharedStore();
        const QString path = store.folderPath() + "/" + key + ".tif";
        QFile::remove(path); // a FIFO or link from an earlier run is no file to clear
        if (contents == "<fifo>") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (contents == "<zero>") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (!contents.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QVERIFY(store.imageForKey(key).isNull());
        // The item shows its artwork instead.
        const auto link = MenuItem::withDictionaryRepresentation(
            { { "class", "LinkMenuItem" }, { "imageKey", key } });
        QCOMPARE(link->image(), ItemArtwork::image("Bookmark"));
        if (key.toUInt() == 0) {
            // Keys that are no numbers never name a file.
            store.storeImage(solid(Qt::blue), key);
            QVERIFY(store.filePathForKey(key).isEmpty());
            QVERIFY(tifFiles(store.folderPath()).isEmpty());
            QVERIFY(!QFileInfo::exists(QFileInfo(store.folderPath()).path() + "/menuItems.tif"));
        }
    }

    void customImagesGetFreshKeys()
    {
        ImageStore& store = ImageStore::sharedStore();
        LinkMenuItem link("https://qt.io");
        QCOMPARE(link.image(), ItemArtwork::image("Bookmark"));
        link.setImage(solid(Qt::red));
        const QString first = link.imageKey();
        link.setImage(solid(Qt::green));
        const QString second = link.imageKey();
        QVERIFY(!second.isEmpty() && second != first);
        bool ok = false;
        second.toUInt(&ok);
        QVERIFY(ok);
        QCOMPARE(tifFiles(store.folderPath()), QStringList { second + ".tif" });
        QCOMPARE(link.image().convertToFormat(QImage::Format_ARGB32).pixel(1, 1),
            QColor(Qt::green).rgba());
        link.willBeRemoved();
        QVERIFY(tifFiles(store.folderPath()).isEmpty());

        ShellScriptMenuItem script("S");
        QCOMPARE(script.image(), ItemArtwork::image("Script"));
        script.setImage(solid(Qt::red));
        QCOMPARE(tifFiles(store.folderPath()).size(), 1);
        script.willBeRemoved();
        QVERIFY(tifFiles(store.folderPath()).isEmpty());
    }

    void artwork()
    {
        for (const char* name : { "Finder", "Launchpad", "App Store", "iTunes", "Safari", "Mail",
                 "Default", "Bookmark", "Script" }) {
            const QImage image = ItemArtwork::image(name);
            QCOMPARE(image.size(), QSize(320, 320));
            QVERIFY2(qAlpha(image.pixel(160, 160)) > 0, name);
            QCOMPARE(CoreMenuItem(name).image(), image);
        }
        QVERIFY(ItemArtwork::image("Unknown").isNull());
        QVERIFY(CoreMenuItem("Unknown").image().isNull());
    }

    void compositeLayout_data()
    {
        QTest::addColumn<QList<QSizeF>>("sizes");
        QTest::addColumn<QList<QPointF>>("centres"); // relative to the image centre, y up
        QTest::addColumn<qreal>("side");
        const QSizeF square(320, 320);
        QTest::newRow("one") << QList<QSizeF> { square } << QList<QPointF> { { 0, -96 } } << 80.0;
        QTest::newRow("two") << QList<QSizeF> { square, square }
                             << QList<QPointF> { { 96, 0 }, { -96, 0 } } << 80.0;
        const qreal d = 96 / std::sqrt(2.0);
        QTest::newRow("four") << QList<QSizeF>(4, square)
                              << QList<QPointF> { { d, d }, { d, -d }, { -d, -d }, { -d, d } }
                              << 80.0;
        const qreal six = 96 * (M_PI / 3) / 1.41;
        QTest::newRow("six") << QList<QSizeF>(6, square)
                             << QList<QPointF> { { 48, 96 * std::sqrt(3.0) / 2 }, { 96, 0 },
                                    { 48, -96 * std::sqrt(3.0) / 2 },
                                    { -48, -96 * std::sqrt(3.0) / 2 }, { -96, 0 },
                                    { -48, 96 * std::sqrt(3.0) / 2 } }
                             << six;
        // The second has no image: the third takes its slot (angle π), the last third stays empty.
        QTest::newRow("three, second without image")
            << QList<QSizeF> { square, QSizeF(), square }
            << QList<QPointF> { { 96 * std::sin(M_PI / 3), 96 * std::cos(M_PI / 3) },
                   { qQNaN(), qQNaN() }, { 96 * std::sin(M_PI), 96 * std::cos(M_PI) } }
            << 80.0;
    }

    void compositeLayout()
    {
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QList<QPointF>, centres);
        QFETCH(qreal, side);
        const QList<QRectF> frames = CompositeIconLayout::memberFrames(sizes);
        QCOMPARE(frames.size(), centres.size());
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (qIsNaN(centres[i].x())) {
                QVERIFY(frames[i].isNull());
                continue;
            }
            const QPointF centre = frames[i].center() - QPointF(160, 160);
            QVERIFY2(std::abs(centre.x() - centres[i].x()) < 1e-6
                    && std::abs(centre.y() - centres[i].y()) < 1e-6,
                qPrintable(QString("member %1 at %2,%3").arg(i).arg(centre.x()).arg(centre.y())));
            QVERIFY(qFuzzyCompare(frames[i].width(), side));
        }
    }

    void compositeKeepsAspectRatio()
    {
        const QList<QRectF> frames
            = CompositeIconLayout::memberFrames({ QSizeF(100, 50), QSizeF(50, 100) });
        QCOMPARE(frames[0].size(), QSizeF(80, 40));
        QCOMPARE(frames[1].size(), QSizeF(40, 80));
    }

    void compositeImage()
    {
        CollectionMenuItem empty("Empty");
        const QImage disc = empty.image();
        QCOMPARE(disc.size(), QSize(320, 320));
        QCOMPARE(qAlpha(disc.pixel(0, 0)), 0); // outside the disc
        QVERIFY(qAbs(qAlpha(disc.pixel(160, 160)) - 51) <= 1); // black at 20 %
        QVERIFY(qRed(disc.pixel(160, 1)) > 60); // the white rim

        CollectionMenuItem collection("C");
        collection.addSubitem(std::make_shared<PictureItem>("red", solid(Qt::red)));
        const QImage one = collection.image();
        // One member sits below the centre (y up: (0, -96)), i.e. at y = 256 in the image.
        QCOMPARE(QColor(one.pixel(160, 256)).red(), 255);
        QCOMPARE(QColor(one.pixel(160, 64)).red(), 0);
        QCOMPARE(ImageCache::sharedCache().imageForKey(collection.identity()), one);

        // A new member changes the identity and the drawing.
        collection.addSubitem(std::make_shared<PictureItem>("blue", solid(Qt::blue)));
        const QImage two = collection.image();
        QCOMPARE(QColor(two.pixel(256, 160)).red(), 255); // first member on the right
        QCOMPARE(QColor(two.pixel(64, 160)).blue(), 255);
        collection.setSubitems({ collection.subitems()[1], collection.subitems()[0] });
        QCOMPARE(QColor(collection.image().pixel(256, 160)).blue(), 255);
    }

    void removingAMemberForGood()
    {
        CollectionMenuItem collection("C");
        auto link = std::make_shared<LinkMenuItem>("https://qt.io");
        link->setImage(solid(Qt::red));
        collection.addSubitem(link);
        collection.insertSubitem(std::make_shared<CoreMenuItem>("Mail"), 0);
        const QString before = collection.identity();
        collection.image();
        QVERIFY(!ImageCache::sharedCache().imageForKey(before).isNull());
        collection.removeSubitem(link.get());
        QVERIFY(ImageCache::sharedCache().imageForKey(before).isNull());
        QCOMPARE(collection.subitems().size(), 1);
        QVERIFY(tifFiles(ImageStore::sharedStore().folderPath()).isEmpty());
    }

    void movingAMemberKeepsItsImage()
    {
        CollectionMenuItem collection("C");
        auto link = std::make_shared<LinkMenuItem>("https://qt.io");
        link->setImage(solid(Qt::red));
        collection.addSubitem(link);
        collection.addSubitem(std::make_shared<CoreMenuItem>("Mail"));
        collection.image();
        const QString before = collection.identity();
        const qsizetype stored = tifFiles(ImageStore::sharedStore().folderPath()).size();
        QVERIFY(stored > 0);
        QVERIFY(collection.moveSubitem(0, 1));
        QCOMPARE(collection.subitems().last(), link);
        // The order is part of the identity; the old drawing is dropped, the image kept.
        QVERIFY(ImageCache::sharedCache().imageForKey(before).isNull());
        QCOMPARE(tifFiles(ImageStore::sharedStore().folderPath()).size(), stored);
        QVERIFY(!collection.moveSubitem(0, 2));
        QVERIFY(!collection.moveSubitem(-1, 0));
        QCOMPARE(collection.subitems().last(), link);
    }

    void collectionRunningState()
    {
        CollectionMenuItem collection("C");
        collection.addSubitem(std::make_shared<CoreMenuItem>("Safari"));
        collection.addSubitem(MenuItem::withDictionaryRepresentation({ { "class", "FileMenuItem" },
            { "bookmarkData", QByteArray("fake-bookmark:/tmp/f") } }));
        const RunningApplication safari = runningApp(12, "Safari");
        QVERIFY(!collection.isRunning());
        m_platform->workspace.setRunningApplications({ safari });
        QVERIFY(collection.isRunning());
        QVERIFY(collection.representsRunningApplication(safari));
        QVERIFY(!collection.representsRunningApplication(runningApp(13, "Mail")));
    }

    void colorControls()
    {
        const QImage out = ColorControls::apply(solid(QColor(200, 40, 40, 255), 2, 2), 0, 1.1f, 0);
        const QColor c = out.pixelColor(0, 0);
        const float luma = 0.2125f * 200 / 255 + 0.7154f * 40 / 255 + 0.0721f * 40 / 255;
        const int expected = int(((luma - 0.5f) * 1.1f + 0.5f) * 255 + 0.5f);
        QCOMPARE(c.red(), expected);
        QCOMPARE(c.green(), expected);
        QCOMPARE(c.blue(), expected);
        QCOMPARE(c.alpha(), 255);
        // Contrast 1.1 pushes white past the top: it stays white.
        QCOMPARE(ColorControls::apply(solid(Qt::white, 1, 1), 0, 1.1f, 0).pixelColor(0, 0),
            QColor(Qt::white));
    }

    void runningApplicationIcons()
    {
        RunningApplication plain = runningApp(20, "Plain", "/a/plain.desktop");
        RunningAppMenuItem item(plain);
        const QImage grey = item.image();
        QCOMPARE(grey.size(), QSize(320, 320));
        const QColor sample = grey.pixelColor(160, 160);
        QCOMPARE(sample.red(), sample.green());
        QCOMPARE(sample.green(), sample.blue());
        QCOMPARE(ImageCache::sharedCache().imageForKey(item.identity()), grey);

        item.setRenderColored(true);
        QCOMPARE(item.image(), ItemArtwork::image("Default"));

        QPixmap red(32, 32);
        red.fill(Qt::red);
        RunningApplication coloured = runningApp(21, "Red", "/a/red.desktop");
        coloured.setIcon(QIcon(red));
        RunningAppMenuItem redItem(coloured);
        redItem.setRenderColored(true);
        QCOMPARE(redItem.image().size(), QSize(320, 320));
        QCOMPARE(redItem.image().pixelColor(160, 160), QColor(Qt::red));
    }

private:
    std::unique_ptr<ItemTestPlatform> m_platform;
};

QTEST_MAIN(tst_ItemImages)
#include "tst_itemimages.moc"
