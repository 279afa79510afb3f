/*
 * Opens a URL with the desktop's default handler through GIO and tells which application that
 * handler is. Both methods cut the scheme off with schemeOf, one to describe a failure in the log,
 * the other to look up the handler.
 */
#include "platform/linux/GioUrlSchemes.h"

#include "foundation/Log.h"

#include <gio/gio.h>
#include <memory>

namespace {
struct GErrorFree
{
    // No null test is needed here or below: unique_ptr does not call its deleter for a null
    // pointer.
    void operator()(GError* error) const { g_error_free(error); }
};
struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFree
{
    void operator()(gpointer memory) const { g_free(memory); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using AppInfoPtr = std::unique_ptr<GAppInfo, GObjectUnref>;
using CharPtr = std::unique_ptr<char, GFree>;

CharPtr schemeOf(const QByteArray& url)
{
    return CharPtr(g_uri_parse_scheme(url.constData()));
}
} // namespace

bool GioUrlSchemes::openUrl(const QString& url)
{
    const QByteArray bytes = url.toUtf8();
    GError* rawError = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(bytes.constData(), nullptr, &rawError);
    ErrorPtr error(rawError);
    if (!launched) {
        // The URL itself stays out of the log: its body may be a whole script.
        const CharPtr scheme = schemeOf(bytes);
        ORVEX_WARN() << QStringLiteral("cannot open a %1: URL: %2")
                            .arg(QString::fromUtf8(scheme ? scheme.get() : "?"),
                                QString::fromUtf8(error ? error->message : "unknown error"));
    }
    return launched;
}

QString GioUrlSchemes::applicationForUrl(const QString& url) const
{
    const CharPtr scheme = schemeOf(url.toUtf8());
    // Text without a valid scheme ends here; "mailto:x" goes on with "mailto".
    if (!scheme)
        return {};
    const AppInfoPtr app(g_app_info_get_default_for_uri_scheme(scheme.get()));
    if (!app)
        return {};
    const char* id = g_app_info_get_id(app.get());
    // The id can be null for an application that has no desktop entry id, and the name then takes
    // its place.
    return id ? QString::fromUtf8(id) : QString::fromUtf8(g_app_info_get_name(app.get()));
}
