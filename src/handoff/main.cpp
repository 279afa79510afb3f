// orvex-url-handoff: hands one URL to the application registered for its scheme, or names
// that application, and exits. Orvex runs it for the URLs it hands over at start and on the
// way, so that GIO's application database is loaded in this short-lived process rather than
// kept in Orvex's memory for the whole session.
//
//   orvex-url-handoff open      the URL on standard input; exit 0 once an application took it,
//                               else 1 with GIO's reason on standard output
//   orvex-url-handoff handler   the URL on standard input; the handler's desktop id (or name)
//                               on standard output, nothing when there is none
//   orvex-url-handoff default   a content type on standard input ("inode/directory"); the
//                               path of its default application's desktop entry on standard
//                               output, nothing when there is none
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Longer than any URL a launched program could take as an argument.
constexpr size_t kMaxUrlBytes = 4 * 1024 * 1024;

struct GFree
{
    void operator()(gpointer memory) const { g_free(memory); }
};
struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};

class Fd
{
public:
    explicit Fd(int fd)
        : m_fd(fd)
    { }
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool readAll(int fd, std::string* out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0)
            return false;
        out->append(buffer, size_t(n));
        if (out->size() > kMaxUrlBytes)
            return false;
    }
}

void writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

// What this process answers on goes to a private descriptor: the applications GIO starts
// inherit standard input and output, and must hold neither pipe of the caller open.
int takeAnswerChannel()
{
    const int answer = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
    // Standard error is the caller's own log; what a started application prints goes there.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return answer;
}

// Queued D-Bus activations are sent before the process ends.
void flushSessionBus()
{
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS"))
        return;
    std::unique_ptr<GDBusConnection, GObjectUnref> bus(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (bus)
        g_dbus_connection_flush_sync(bus.get(), nullptr, nullptr);
}

int openUrl(const std::string& url, int answer)
{
    GError* rawError = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &rawError);
    std::unique_ptr<GError, GErrorFree> error(rawError);
    if (!launched) {
        writeAll(answer, error ? error->message : "unknown error");
        return 1;
    }
    flushSessionBus();
    return 0;
}

int nameHandler(const std::string& url, int answer)
{
    std::unique_ptr<char, GFree> scheme(g_uri_parse_scheme(url.c_str()));
    if (!scheme)
        return 0;
    std::unique_ptr<GAppInfo, GObjectUnref> app(
        g_app_info_get_default_for_uri_scheme(scheme.get()));
    if (!app)
        return 0;
    const char* id = g_app_info_get_id(app.get());
    writeAll(answer, id ? id : g_app_info_get_name(app.get()));
    return 0;
}

int nameDefault(const std::string& contentType, int answer)
{
    std::unique_ptr<GAppInfo, GObjectUnref> app(
        g_app_info_get_default_for_type(contentType.c_str(), FALSE));
    if (!app || !G_IS_DESKTOP_APP_INFO(app.get()))
        return 0;
    const char* path = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app.get()));
    if (path)
        writeAll(answer, path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool known = argc == 2
        && (std::strcmp(argv[1], "open") == 0 || std::strcmp(argv[1], "handler") == 0
            || std::strcmp(argv[1], "default") == 0);
    if (!known) {
        std::fprintf(stderr, "usage: orvex-url-handoff open|handler < url, default < type\n");
        return 2;
    }
    std::string url;
    if (!readAll(STDIN_FILENO, &url) || url.empty() || url.find('\0') != std::string::npos) {
        std::fprintf(stderr, "orvex-url-handoff: no usable URL on standard input\n");
        return 2;
    }
    const Fd answer(takeAnswerChannel());
    if (answer.get() < 0)
        return 2;
    if (std::strcmp(argv[1], "default") == 0)
        return nameDefault(url, answer.get());
    return std::strcmp(argv[1], "open") == 0 ? openUrl(url, answer.get())
                                             : nameHandler(url, answer.get());
}
