#pragma once

#include "platform/UrlSchemes.h"

#include <QDeadlineTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QString>

// URL schemes through the orvex-url-handoff helper: each hand-off, and each question about a
// scheme's handler that has no answer yet, runs the helper, which loads GIO's application
// database and exits. Answers are kept until a folder or file that registers handlers
// (desktop entries, mimeinfo.cache, mimeapps.list) changes.
class UrlHandOffProcess : public UrlSchemes
{
public:
    explicit UrlHandOffProcess(const QString& helperPath);

    // The helper beside the program (build tree) or under <prefix>/lib/orvex; empty when
    // there is none.
    static QString locateHelper();

    bool openUrl(const QString& url) override;
    QString applicationForUrl(const QString& url) const override;

private:
    // Runs the helper to the end; false when it could not run or said no.
    bool run(const QString& command, const QString& url, QByteArray* output) const;
    void watchRegistrations();

    QString m_helperPath;
    QFileSystemWatcher m_watcher;
    mutable QHash<QString, QString> m_answers;
    // When each scheme was last found to have no handler.
    mutable QHash<QString, QDeadlineTimer> m_noHandlerUntil;
};
