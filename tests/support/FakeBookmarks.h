#pragma once

#include "platform/Bookmarks.h"

#include <QSet>

// Bookmarks that are just the path. Every path resolves unless the test made it missing,
// stale or moved, so controller tests can use paths that do not exist.
class FakeBookmarks : public Bookmarks
{
public:
    QByteArray createBookmark(const QString& path, QString* error = nullptr) override
    {
        if (missingPaths.contains(path)) {
            if (error)
                *error = QStringLiteral("no file at %1").arg(path);
            return {};
        }
        return QByteArrayLiteral("fake-bookmark:") + path.toUtf8();
    }
    std::optional<QString> resolveBookmark(
        const QByteArray& data, bool* isStale = nullptr, QString* error = nullptr) override
    {
        const QByteArray prefix = QByteArrayLiteral("fake-bookmark:");
        const QString path = QString::fromUtf8(data.mid(prefix.size()));
        if (const auto moved = movedPaths.constFind(path); moved != movedPaths.constEnd()) {
            if (isStale)
                *isStale = true;
            return *moved;
        }
        if (!data.startsWith(prefix) || missingPaths.contains(path)) {
            if (error)
                *error = QStringLiteral("bookmark does not resolve");
            return std::nullopt;
        }
        if (isStale)
            *isStale = stalePaths.contains(path);
        return path;
    }
    bool startAccessing(const QString& path) override
    {
        ++accessCount[path];
        return true;
    }
    void stopAccessing(const QString& path) override { --accessCount[path]; }

    QSet<QString> missingPaths;
    QSet<QString> stalePaths;
    QHash<QString, QString> movedPaths; // found elsewhere: resolves there, stale
    QHash<QString, int> accessCount;
};
