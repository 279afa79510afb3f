/*
 * Finds out whether this process can read a touchpad by opening the event devices in turn and
 * asking libevdev what each one reports. The first touchpad that opens settles the answer as
 * Readable. Otherwise one refused device is enough for NotPermitted, since it may be the touchpad,
 * and NoTouchpad means that none was refused. Nothing is kept between calls.
 */
#include "platform/linux/InputDeviceAccessibility.h"

#include "platform/linux/EvdevTouchpads.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <memory>
#include <unistd.h>

namespace {

struct FdCloser
{
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct EvdevDeleter
{
    void operator()(libevdev* device) const { libevdev_free(device); }
};

bool isTouchpad(const libevdev* device)
{
    // A touchscreen reports multitouch positions too; the direct property, set for devices touched
    // on the display itself, rules it out.
    return libevdev_has_event_code(device, EV_ABS, ABS_MT_POSITION_X)
        && libevdev_has_event_code(device, EV_KEY, BTN_TOOL_FINGER)
        && !libevdev_has_property(device, INPUT_PROP_DIRECT);
}

} // namespace

InputDeviceAccessibility::InputDeviceAccessibility(const QString& inputDir)
    : m_inputDir(inputDir)
{ }

Accessibility::TouchpadAccess InputDeviceAccessibility::touchpadAccess(QString* reason) const
{
    const QDir dir(m_inputDir);
    const QStringList devices = EvdevTouchpads::eventDeviceNames(m_inputDir);
    QString denied;
    for (const QString& name : devices) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        FdCloser file { ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) };
        if (file.fd < 0) {
            // Only the first refused device is kept, for the message. Other failures, such as a
            // device unplugged since the listing, are passed over.
            if (errno == EACCES && denied.isEmpty())
                denied = dir.filePath(name);
            continue;
        }
        libevdev* raw = nullptr;
        if (libevdev_new_from_fd(file.fd, &raw) != 0)
            continue;
        // Declared after file, so the libevdev handle is freed before its descriptor is closed;
        // libevdev does not close it itself.
        std::unique_ptr<libevdev, EvdevDeleter> device(raw);
        if (isTouchpad(device.get()))
            return TouchpadAccess::Readable;
    }
    if (reason) {
        if (!denied.isEmpty())
            *reason = QStringLiteral("cannot read %1 (permission denied): the user is not in the "
                                     "\"input\" group, so touchpad gestures are unavailable")
                          .arg(denied);
        else if (!dir.exists())
            *reason = QStringLiteral("%1 does not exist: no touchpad can be read").arg(m_inputDir);
        else
            *reason = QStringLiteral("no touchpad found in %1").arg(m_inputDir);
    }
    return denied.isEmpty() ? TouchpadAccess::NoTouchpad : TouchpadAccess::NotPermitted;
}
