#pragma once

#include <QObject>
#include <QString>

class QProcess;

// Keeps the user's desktop entry for orvex current, so that GIO hands orvex-com URLs to
// this binary: it writes $XDG_DATA_HOME/applications/orvex.desktop with Exec naming the
// running executable (and its icon into the hicolor theme) and refreshes that directory's
// MIME cache when anything changed. An installed orvex, whose package's entry in the system
// data directories already starts this binary, writes nothing into the home.
class DesktopEntryInstaller : public QObject
{
    Q_OBJECT
public:
    explicit DesktopEntryInstaller(QObject* parent = nullptr);
    ~DesktopEntryInstaller() override;

    // Starts the work; the cache refresh runs in the background and logs its end.
    void install(const QString& executablePath);

    // The entry's text for this executable, from the template resource.
    static QString entryText(const QString& executablePath);
    // Exec's program argument, quoted as desktop entries require when needed.
    static QString quotedExec(const QString& executablePath);

    static QString applicationsDirectory();
    // The system-wide orvex.desktop (in $XDG_DATA_DIRS) whose Exec starts this executable, or
    // empty when orvex runs from somewhere no installed entry names, such as a build tree.
    static QString installedEntryFor(const QString& executablePath);

private:
    void installIcon();
    bool cacheKnowsUs(const QString& directory) const;
    void refreshCache(const QString& directory);

    QProcess* m_process = nullptr;
};
