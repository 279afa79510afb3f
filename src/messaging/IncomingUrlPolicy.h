#pragma once

#include <QString>
#include <QStringView>

// What may arrive from another local program as a URL, and what the log may say about it.
// Any local program can send URLs, so the log never holds a refused URL's body: only its
// scheme, its length and the reason.
class IncomingUrlPolicy
{
public:
    // A URL longer than this is not one anybody sends us (a megabyte script, escaped, fits).
    static constexpr qsizetype kMaxUrlLength = 4 << 20;
    // URLs accepted from one sender per second; more are refused.
    static constexpr int kMaxUrlsPerSecond = 5;

    // e.g. "scheme orvex-com, 1048576 characters". The scheme is shown only when it is one.
    static QString summary(QStringView url);
    // The URL itself when it is short and printable, else its summary.
    static QString logText(QStringView url);
    // One warning: refused URL (summary): reason. A flood of them is summed up (LogFlood).
    static void logRefusal(QStringView url, const QString& reason);
};
