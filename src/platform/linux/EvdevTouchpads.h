#pragma once

#include "platform/Touch.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// The touchpads among the event devices, read through libevdev on the main thread. A device
// that cannot be opened is logged once with the reason; touchpads that appear later are found
// by the next open().
class EvdevTouchpads : public QObject
{
    Q_OBJECT
public:
    explicit EvdevTouchpads(const QString& inputDir = QStringLiteral("/dev/input"),
        const QString& sysfsDir = QStringLiteral("/sys/class/input"), QObject* parent = nullptr);
    ~EvdevTouchpads() override;

    // The event devices' names in inputDir ("event0", "event1", ...), sorted.
    static QStringList eventDeviceNames(const QString& inputDir);

    // Opens the touchpads not open yet; answers whether any is open afterwards.
    bool open();
    void close();
    bool isOpen() const { return !m_devices.empty(); }

Q_SIGNALS:
    // A contact frame with at least one finger down.
    void frame(const TouchList& touching);
    // The last open touchpad went away or failed.
    void allRemoved();

private:
    struct Device;

    void openDevice(const QString& path);
    void read(Device* device);
    void remove(Device* device);
    // Whether sysfs tells the device is a touchpad; true when sysfs cannot tell.
    bool mayBeTouchpad(const QString& name) const;
    void report(const QString& path, const QString& problem);

    QString m_inputDir;
    QString m_sysfsDir;
    std::vector<std::unique_ptr<Device>> m_devices;
    QHash<QString, QString> m_reported; // path -> the problem last logged for it
    int m_nextIndex = 0;
};
