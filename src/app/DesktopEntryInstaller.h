#pragma once

#include <QObject>
#include <QString>

class QProcess;

// Keeps the user's desktop entries for orvex and its toolkit current, so that GIO hands
// orvex-com URLs to this binary and orvex-toolkit-com URLs to the toolkit beside it: it writes
// $XDG_DATA_HOME/applications/app.orvex.Orvex.desktop with Exec naming the running executable (and
// its icon into the hicolor theme), orvex-toolkit.desktop when an executable orvex-toolkit stands
// in the same folder, and refreshes that directory's MIME cache when anything changed. An
// installed orvex, whose package's entries in the system data directories already start this
// binary and its toolkit, writes nothing into the home.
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
    static QString toolkitEntryText(const QString& toolkitPath);
    // The toolkit that belongs to this orvex, or empty when there is none.
    static QString toolkitBeside(const QString& executablePath);
    // Exec's program argument, quoted as desktop entries require when needed.
    static QString quotedExec(const QString& executablePath);

    static QString applicationsDirectory();
    // The system-wide app.orvex.Orvex.desktop (in $XDG_DATA_DIRS) whose Exec starts this
    // executable, or empty when orvex runs from somewhere no installed entry names, such as a build
    // tree.
    static QString installedEntryFor(const QString& executablePath);

private:
    // Whether the entry's Exec program is this executable.
    static bool entryStarts(const QString& entryPath, const QString& executablePath);

    struct Entry
    {
        QString fileName;
        QString schemeType;
        QString text;
    };
    static QString textFromTemplate(const QString& resource, const QString& executablePath);
    // Answers whether the file holds the text now (written or already so); false on failure.
    static bool writeEntry(const QString& directory, const Entry& entry, bool* changed);
    void installIcon();
    static bool cacheKnows(const QString& directory, const Entry& entry);
    void refreshCache(const QString& directory);

    QProcess* m_process = nullptr;
};
