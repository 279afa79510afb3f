/*
 * Opens the event devices that prove to be touchpads and turns their events into contact frames.
 * open() lists the input folder and hands each new path to openDevice(), which keeps only devices
 * with a touchpad geometry. From then on a socket notifier calls read(), which feeds the events to
 * the device's TouchContactReader, whose callback emits frame(). A device that fails is taken out
 * later from the event loop, and allRemoved() follows when none is left.
 */
#include "platform/linux/EvdevTouchpads.h"

#include "foundation/Log.h"
#include "platform/linux/TouchContactReader.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <unistd.h>

namespace {

struct FdCloser
{
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct EvdevDeleter
{
    void operator()(libevdev* dev) const { libevdev_free(dev); }
};

// A sysfs capability bitmap: hex words of the machine's long, most significant first.
bool hasBit(const QByteArray& bitmap, int bit)
{
    // With 64-bit longs and the bitmap "1 0", bit 64 gives index 2 - 1 - 1 = 0 and shift 0, so it
    // is set. Bit 128 gives index -1: a word that is not listed counts as zero.
    const QList<QByteArray> words = bitmap.trimmed().split(' ');
    const int bitsPerWord = int(sizeof(long) * 8);
    const qsizetype index = words.size() - 1 - bit / bitsPerWord;
    if (index < 0)
        return false;
    bool ok = false;
    const quint64 word = words.at(index).toULongLong(&ok, 16);
    return ok && (word >> (bit % bitsPerWord)) & 1;
}

} // namespace

// The order of the members matters: they are destroyed from the last to the first, so the notifier
// goes before the descriptor it watches, and the descriptor is closed only after libevdev has let
// go of it.
struct EvdevTouchpads::Device
{
    QString path;
    FdCloser fd;
    std::unique_ptr<libevdev, EvdevDeleter> evdev;
    std::unique_ptr<TouchContactReader> reader;
    std::unique_ptr<QSocketNotifier> notifier;
};

EvdevTouchpads::EvdevTouchpads(const QString& inputDir, const QString& sysfsDir, QObject* parent)
    : QObject(parent)
    , m_inputDir(inputDir)
    , m_sysfsDir(sysfsDir)
{ }

EvdevTouchpads::~EvdevTouchpads() = default;

QStringList EvdevTouchpads::eventDeviceNames(const QString& inputDir)
{
    // Picked by prefix rather than a name filter: a filter is a wildcard pattern, and the
    // pattern engine would stay in memory for the whole session.
    QStringList names = QDir(inputDir).entryList(QDir::System | QDir::Files, QDir::Name);
    names.removeIf([](const QString& name) { return !name.startsWith(QLatin1String("event")); });
    return names;
}

bool EvdevTouchpads::open()
{
    const QDir dir(m_inputDir);
    const QStringList names = eventDeviceNames(m_inputDir);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const bool isOpen = std::any_of(
            m_devices.cbegin(), m_devices.cend(), [&](const auto& d) { return d->path == path; });
        if (!isOpen)
            openDevice(path);
    }
    return !m_devices.empty();
}

// Destroys the devices at once and without allRemoved(). It must not run from a slot called
// directly by frame(), because read() is still using its device then.
void EvdevTouchpads::close()
{
    m_devices.clear();
}

void EvdevTouchpads::openDevice(const QString& path)
{
    auto device = std::make_unique<Device>();
    device->path = path;
    // Without O_NONBLOCK the loop in read() would block once the queue is empty instead of getting
    // -EAGAIN.
    device->fd.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device->fd.fd < 0) {
        // Saved first, since the file access in mayBeTouchpad() can overwrite errno.
        const int error = errno;
        if (!mayBeTouchpad(QFileInfo(path).fileName()))
            return;
        QString problem = QString::fromLocal8Bit(std::strerror(error));
        if (error == EACCES || error == EPERM)
            problem += QStringLiteral(" (the user is not in the \"input\" group)");
        report(path, problem);
        return;
    }
    libevdev* raw = nullptr;
    const int rc = libevdev_new_from_fd(device->fd.fd, &raw);
    if (rc < 0)
        return; // not an event device
    device->evdev.reset(raw);
    const std::optional<TouchpadGeometry> geometry = TouchpadGeometry::of(raw);
    if (!geometry)
        return;

    // The index counts up for each touchpad opened and is not reused after a removal.
    device->reader = std::make_unique<TouchContactReader>(
        *geometry, m_nextIndex++, [this](const TouchList& touching) { Q_EMIT frame(touching); });
    device->reader->load(raw);
    device->notifier = std::make_unique<QSocketNotifier>(device->fd.fd, QSocketNotifier::Read);
    // The raw pointer stays good after the move into m_devices, which moves the owner and not the
    // Device. The notifier belongs to the Device, so the connection ends with it.
    Device* d = device.get();
    connect(device->notifier.get(), &QSocketNotifier::activated, this, [this, d] { read(d); });
    // Forgetting the old problem lets the same one be logged again if a later opening fails.
    m_reported.remove(path);
    ORVEX_LOG() << "touchpad" << QString::fromUtf8(libevdev_get_name(raw)) << "at" << path
                << "opened";
    m_devices.push_back(std::move(device));
}

void EvdevTouchpads::read(Device* device)
{
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event ev {};
        const int rc = libevdev_next_event(device->evdev.get(), flags, &ev);
        if (rc == LIBEVDEV_READ_STATUS_SUCCESS) {
            device->reader->feed(ev);
        } else if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // The kernel dropped events: libevdev hands out the catch-up events next.
            device->reader->feed(ev);
            flags = LIBEVDEV_READ_FLAG_SYNC;
        } else if (rc == -EAGAIN) {
            // -EAGAIN means two things: in normal mode the queue is empty and the work is done; in
            // sync mode only the catch-up events have run out, and reading goes on in normal mode.
            if (flags == LIBEVDEV_READ_FLAG_NORMAL)
                return;
            flags = LIBEVDEV_READ_FLAG_NORMAL;
        } else {
            ORVEX_WARN() << "touchpad at" << device->path
                         << (rc == -ENODEV ? QStringLiteral("was removed")
                                           : QStringLiteral("failed: ")
                                        + QString::fromLocal8Bit(std::strerror(-rc)));
            remove(device);
            return;
        }
    }
}

void EvdevTouchpads::remove(Device* device)
{
    // The descriptor of a failed device can stay ready, which would call read() again before the
    // timer runs.
    device->notifier->setEnabled(false);
    // Not from inside the notifier's own signal.
    QTimer::singleShot(0, this, [this, device] {
        // close() may have destroyed the device in the meantime, so the pointer is only compared,
        // not followed, until it is found in the list.
        auto it = std::find_if(m_devices.begin(), m_devices.end(),
            [device](const auto& d) { return d.get() == device; });
        if (it == m_devices.end())
            return;
        m_devices.erase(it);
        if (m_devices.empty())
            Q_EMIT allRemoved();
    });
}

// Judges from sysfs because the device node itself could not be opened. Multitouch slots and
// positions mark a touch device; INPUT_PROP_DIRECT marks one whose touches land on a display, such
// as a touch screen, and rules it out.
bool EvdevTouchpads::mayBeTouchpad(const QString& name) const
{
    const QString base = m_sysfsDir + u'/' + name + QStringLiteral("/device/");
    QFile abs(base + QStringLiteral("capabilities/abs"));
    if (!abs.open(QIODevice::ReadOnly))
        return true;
    const QByteArray absBits = abs.readAll();
    if (!hasBit(absBits, ABS_MT_SLOT) || !hasBit(absBits, ABS_MT_POSITION_X))
        return false;
    QFile properties(base + QStringLiteral("properties"));
    return !properties.open(QIODevice::ReadOnly)
        || !hasBit(properties.readAll(), INPUT_PROP_DIRECT);
}

// Logs a problem once per path, however often open() is tried again; a different problem for the
// same path is logged anew.
void EvdevTouchpads::report(const QString& path, const QString& problem)
{
    if (m_reported.value(path) == problem)
        return;
    m_reported.insert(path, problem);
    ORVEX_WARN() << "cannot open the touchpad at" << path + QStringLiteral(":") << problem
                 << "- the touchpad triggers stay off";
}
