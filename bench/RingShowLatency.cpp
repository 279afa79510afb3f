// Measures, from outside the program, how fast the ring appears on the global shortcut: the
// shortcut goes in through XTest, and the clock stops at the ring window's MapNotify and when
// its first pixels are on the screen. Each showing ends with Escape, timed to the window's
// UnmapNotify. Then right-clicks a cell of the shown ring and stops the clock at the item
// menu's MapNotify. Also shows and hides the ring many times and reports the program's
// resident memory before and after.
//
// orvex_bench_ring_latency --pid PID [--shows 50] [--menus 30] [--cycles 200] [--side 400]
//                          [--at X,Y] [--keys Control_L+Alt_L+space] [--cells 25]
//                          [--memory-target MB]
// The display is $DISPLAY; the shortcut must be the program's global shortcut and the
// pointer position must leave the ring unclamped (its frame is centred on --at).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPixelPollInterval = 250us;

struct Options
{
    long pid = 0;
    int shows = 50;
    int menus = 30;
    int cells = 25;
    int cycles = 200;
    int side = 400;
    double memoryTargetMb = 0;
    int x = 640;
    int y = 400;
    std::string keys = "Control_L+Alt_L+space";
};

struct DisplayCloser
{
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer
{
    void operator()(XImage* i) const { XDestroyImage(i); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double rank = p * double(values.size() - 1);
    const auto low = size_t(rank);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - double(low));
}

long residentKb(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class RingProbe
{
public:
    RingProbe(Display* display, const Options& options)
        : m_display(display)
        , m_options(options)
        , m_root(DefaultRootWindow(display))
    {
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        std::string rest = options.keys;
        while (!rest.empty()) {
            const size_t plus = rest.find('+');
            const std::string name = rest.substr(0, plus);
            m_keys.push_back(XKeysymToKeycode(m_display, XStringToKeysym(name.c_str())));
            rest = plus == std::string::npos ? std::string() : rest.substr(plus + 1);
        }
        m_escape = XKeysymToKeycode(m_display, XStringToKeysym("Escape"));
        XSync(m_display, False);
    }

    struct Showing
    {
        double map = -1;
        double pixels = -1;
        double unmap = -1;
    };

    // One showing: shortcut down, wait for the map and the first pixels, then hide it again
    // with Escape and wait until it is gone.
    std::optional<Showing> showAndHide(bool measurePixels)
    {
        drain();
        const std::vector<unsigned long> before = row();
        const Clock::time_point start = pressShortcut();
        Showing showing;
        const std::optional<Window> ring = waitForRingMap(start + 3s);
        if (!ring) {
            std::fprintf(stderr, "no ring window was mapped\n");
            return std::nullopt;
        }
        showing.map = ms(Clock::now() - start);
        if (measurePixels) {
            // Read every quarter millisecond rather than back to back: a probe that never
            // rests keeps the X server answering it while the program it measures waits.
            while (Clock::now() < start + 3s) {
                if (changed(before, row())) {
                    showing.pixels = ms(Clock::now() - start);
                    break;
                }
                std::this_thread::sleep_for(kPixelPollInterval);
            }
            if (showing.pixels < 0) {
                std::fprintf(stderr, "the ring's pixels never showed\n");
                return std::nullopt;
            }
        }
        // Past any fade-in, so that Escape meets a ring that is fully there.
        std::this_thread::sleep_for(300ms);
        const Clock::time_point escape = press(m_escape);
        if (!waitForUnmap(*ring, escape + 3s)) {
            std::fprintf(stderr, "Escape did not hide the ring\n");
            return std::nullopt;
        }
        showing.unmap = ms(Clock::now() - escape);
        // The controller is released after its fade-out, and the window manager gives the
        // application in front before the focus back; give them the moment a person would.
        std::this_thread::sleep_for(150ms);
        return showing;
    }

    // Shows the ring, then right-clicks its first cell `count` times; each time the clock
    // runs from the button press to the item menu's MapNotify, and Escape closes the menu.
    std::optional<std::vector<double>> rightClicks(int count)
    {
        drain();
        pressShortcut();
        const std::optional<Window> ring = waitForRingMap(Clock::now() + 3s);
        if (!ring)
            return std::nullopt;
        std::this_thread::sleep_for(400ms);
        // Where the ring geometry puts the first cell: half a slot clockwise from the top.
        const double angle = M_PI / m_options.cells;
        const double radius = m_options.side * (m_options.cells > 10 ? 0.34 : 0.305);
        const int x = m_options.x + int(std::lround(radius * std::sin(angle)));
        const int y = m_options.y - int(std::lround(radius * std::cos(angle)));
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
            // The cell's title may appear under the pointer first: not the menu.
            std::this_thread::sleep_for(150ms);
            drain();
            const Clock::time_point start = Clock::now();
            XTestFakeButtonEvent(m_display, 3, True, CurrentTime);
            XTestFakeButtonEvent(m_display, 3, False, CurrentTime);
            XFlush(m_display);
            const std::optional<Window> menu = waitForMenuMap(start + 3s);
            if (!menu)
                return std::nullopt;
            times.push_back(ms(Clock::now() - start));
            pressKey(XK_Escape);
            if (!waitForUnmap(*menu, Clock::now() + 3s))
                return std::nullopt;
            // A right click within half a second after the item menu closed only closes it.
            std::this_thread::sleep_for(600ms);
        }
        pressKey(XK_Escape);
        if (!waitForUnmap(*ring, Clock::now() + 3s))
            return std::nullopt;
        std::this_thread::sleep_for(60ms);
        return times;
    }

private:
    void pressKey(KeySym keysym)
    {
        const KeyCode key = XKeysymToKeycode(m_display, keysym);
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
        XFlush(m_display);
    }

    std::optional<Window> waitForMenuMap(Clock::time_point deadline)
    {
        XEvent event;
        while (nextEvent(&event, deadline)) {
            if (event.type != MapNotify)
                continue;
            char* name = nullptr;
            const bool isMenu = XFetchName(m_display, event.xmap.window, &name) && name
                && std::strcmp(name, "Item Menu") == 0;
            if (name)
                XFree(name);
            if (isMenu)
                return event.xmap.window;
        }
        return std::nullopt;
    }

    Clock::time_point press(KeyCode key)
    {
        XSync(m_display, False);
        const Clock::time_point start = Clock::now();
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
        XFlush(m_display);
        return start;
    }

    Clock::time_point pressShortcut()
    {
        for (size_t i = 0; i + 1 < m_keys.size(); ++i)
            XTestFakeKeyEvent(m_display, m_keys[i], True, CurrentTime);
        XSync(m_display, False);
        const Clock::time_point start = Clock::now();
        XTestFakeKeyEvent(m_display, m_keys.back(), True, CurrentTime);
        XTestFakeKeyEvent(m_display, m_keys.back(), False, CurrentTime);
        for (size_t i = m_keys.size() - 1; i-- > 0;)
            XTestFakeKeyEvent(m_display, m_keys[i], False, CurrentTime);
        XFlush(m_display);
        return start;
    }

    bool isRingSized(Window window)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return false;
        // A window manager's frame may add a thin border round the ring.
        return attributes.width >= m_options.side && attributes.width <= m_options.side + 8
            && attributes.height >= m_options.side && attributes.height <= m_options.side + 8;
    }

    bool nextEvent(XEvent* event, Clock::time_point deadline)
    {
        while (!XPending(m_display)) {
            const auto left = deadline - Clock::now();
            if (left <= 0s)
                return false;
            pollfd fd { ConnectionNumber(m_display), POLLIN, 0 };
            poll(&fd, 1,
                int(std::max<long>(1, std::chrono::ceil<std::chrono::milliseconds>(left).count())));
        }
        XNextEvent(m_display, event);
        return true;
    }

    std::optional<Window> waitForRingMap(Clock::time_point deadline)
    {
        XEvent event;
        while (nextEvent(&event, deadline)) {
            if (event.type == MapNotify && isRingSized(event.xmap.window))
                return event.xmap.window;
        }
        return std::nullopt;
    }

    bool waitForUnmap(Window window, Clock::time_point deadline)
    {
        XEvent event;
        while (nextEvent(&event, deadline)) {
            if ((event.type == UnmapNotify && event.xunmap.window == window)
                || (event.type == DestroyNotify && event.xdestroywindow.window == window))
                return true;
        }
        return false;
    }

    void drain()
    {
        XSync(m_display, False);
        XEvent event;
        while (XPending(m_display))
            XNextEvent(m_display, &event);
    }

    // The screen's pixels on the row through the ring's centre.
    std::vector<unsigned long> row()
    {
        const int left = m_options.x - m_options.side / 2;
        ImagePtr image(XGetImage(
            m_display, m_root, left, m_options.y, unsigned(m_options.side), 1, AllPlanes, ZPixmap));
        std::vector<unsigned long> pixels;
        if (!image)
            return pixels;
        for (int i = 0; i < m_options.side; ++i)
            pixels.push_back(XGetPixel(image.get(), i, 0));
        return pixels;
    }

    bool changed(const std::vector<unsigned long>& before, const std::vector<unsigned long>& now)
    {
        if (before.size() != now.size() || before.empty())
            return false;
        size_t differing = 0;
        for (size_t i = 0; i < before.size(); ++i)
            differing += before[i] != now[i];
        return differing * 4 > before.size();
    }

    Display* m_display;
    Options m_options;
    Window m_root;
    std::vector<KeyCode> m_keys;
    KeyCode m_escape = 0;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--pid")
            o.pid = std::strtol(value, nullptr, 10);
        else if (key == "--shows")
            o.shows = std::atoi(value);
        else if (key == "--menus")
            o.menus = std::atoi(value);
        else if (key == "--cells")
            o.cells = std::atoi(value);
        else if (key == "--cycles")
            o.cycles = std::atoi(value);
        else if (key == "--side")
            o.side = std::atoi(value);
        else if (key == "--memory-target")
            o.memoryTargetMb = std::atof(value);
        else if (key == "--keys")
            o.keys = value;
        else if (key == "--at")
            std::sscanf(value, "%d,%d", &o.x, &o.y);
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XTestFakeMotionEvent(display.get(), -1, options.x, options.y, CurrentTime);
    RingProbe probe(display.get(), options);

    // The first showing after start is reported on its own line and kept out of the medians.
    const auto first = probe.showAndHide(true);
    if (!first) {
        std::fprintf(stderr, "the ring did not appear on the shortcut\n");
        return 1;
    }
    std::printf("first showing: to MapNotify %.2f ms, to first pixels %.2f ms\n", first->map,
        first->pixels);
    std::vector<double> maps;
    std::vector<double> pixels;
    std::vector<double> unmaps;
    for (int i = 0; i < options.shows; ++i) {
        const auto showing = probe.showAndHide(true);
        if (!showing) {
            std::fprintf(stderr, "showing %d failed\n", i + 1);
            return 1;
        }
        maps.push_back(showing->map);
        pixels.push_back(showing->pixels);
        unmaps.push_back(showing->unmap);
    }
    std::printf("ring showing on the shortcut, %d showings:\n", options.shows);
    std::printf("  to MapNotify:    median %6.2f ms   p95 %6.2f ms   max %6.2f ms\n",
        percentile(maps, 0.5), percentile(maps, 0.95), percentile(maps, 1.0));
    std::printf("  to first pixels: median %6.2f ms   p95 %6.2f ms   max %6.2f ms\n",
        percentile(pixels, 0.5), percentile(pixels, 0.95), percentile(pixels, 1.0));
    std::printf("  Escape to UnmapNotify: median %6.2f ms   p95 %6.2f ms   max %6.2f ms\n",
        percentile(unmaps, 0.5), percentile(unmaps, 0.95), percentile(unmaps, 1.0));
    std::fflush(stdout);

    if (options.menus > 0) {
        const auto menus = probe.rightClicks(options.menus);
        if (!menus) {
            std::fprintf(stderr, "the item menu did not appear on a right click\n");
            return 1;
        }
        std::printf("item menu on a right click, %d right clicks:\n", options.menus);
        std::printf("  to MapNotify:    median %6.2f ms   p95 %6.2f ms   max %6.2f ms\n",
            percentile(*menus, 0.5), percentile(*menus, 0.95), percentile(*menus, 1.0));
        std::fflush(stdout);
    }

    if (options.pid > 0 && options.cycles > 0) {
        const long start = residentKb(options.pid);
        for (int i = 0; i < options.cycles; ++i) {
            if (!probe.showAndHide(false)) {
                std::fprintf(stderr, "cycle %d failed\n", i + 1);
                return 1;
            }
        }
        const long end = residentKb(options.pid);
        std::printf("resident memory: %.1f MB after warm-up, %.1f MB after %d show and hide "
                    "cycles (growth %.2f MB)\n",
            double(start) / 1024, double(end) / 1024, options.cycles, double(end - start) / 1024);
        if (options.memoryTargetMb > 0) {
            std::printf("memory target after the showings < %.0f MB: %s\n",
                options.memoryTargetMb,
                double(end) / 1024 < options.memoryTargetMb ? "met" : "MISSED");
        }
    }
    return 0;
}
