#include "settings/AppSettings.h"

#include "foundation/ColorArchive.h"
#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "platform/LoginItems.h"
#include "platform/Preferences.h"
#include "settings/ActivationTriggers.h"

#include <cmath>
#include <limits>

namespace {

const QString kGestureSettings = QStringLiteral("gestureSettings");
const QString kMagnifySettings = QStringLiteral("magnifySettings");
const QString kWindowTintColor = QStringLiteral("windowTintColor");
const QString kRunningAppsStyle = QStringLiteral("runningAppsStyle");
const QString kShowRunningApps = QStringLiteral("showRunningApps");
const QString kMenuSizeSettings = QStringLiteral("menuSizeSettings");
const QString kMenuPositionSettings = QStringLiteral("menuPositionSettings");
const QString kSwiftMode = QStringLiteral("swiftMode");
const QString kTitleDisplay = QStringLiteral("titleDisplay");
const QString kBlacklistedApps = QStringLiteral("blacklistedApps");
const QString kLaunchAtLogin = QStringLiteral("launchAtLogin");
const QString kLaunchedBefore = QStringLiteral("launchedBefore");

Preferences& prefs()
{
    return *Preferences::instance();
}

QVariant stored(const QString& key)
{
    return prefs().value(key);
}

// Fractions are cut off; values beyond the integer range saturate, NaN is 0.
qint64 fromReal(double d)
{
    if (std::isnan(d))
        return 0;
    // Converting a double outside the integer range is undefined in C++. The limit lies a little
    // below 2^63, about 9.223e18, so values between the two saturate as well.
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

// The preferences domain's integerForKey: numbers and numeric strings count, all else is 0.
qint64 integerValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return fromReal(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        // Whole numbers are parsed as integers first, because a double would round large ones.
        // "3.7" fails that parse and becomes 3 by way of the double; "abc" fails both and becomes
        // 0.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : fromReal(v.toString().trimmed().toDouble());
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    default: // data, dates, arrays and dictionaries are no numbers
        return 0;
    }
}

// boolForKey: absent gives the fallback, numbers by non-zero, "YES"/"true" strings true.
bool boolValue(const QVariant& v, bool absent)
{
    // The fallback serves only an absent value. One that is present but unreadable, such as a byte
    // array, counts as false even where the fallback is true.
    if (!v.isValid())
        return absent;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || integerValue(v) != 0;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // The value is cut to an integer before the test, so 2 is true and 0.5 is false.
    return integerValue(v) != 0;
}

} // namespace

AppSettings& AppSettings::sharedInstance()
{
    static AppSettings* instance = new AppSettings; // lives until the process ends
    return *instance;
}

AppSettings::AppSettings()
    : m_triggers(std::make_unique<ActivationTriggers>(this))
{
    // The entry is the truth: the desktop's own startup-applications tool may have turned it
    // on or off since, and writing it now would undo that.
    const bool launches = LoginItems::instance()->launchesAtLogin();
    if (launches != launchAtLogin())
        prefs().setValue(kLaunchAtLogin, launches);
}

AppSettings::~AppSettings() = default;

GestureSetting AppSettings::gestureSettings() const
{
    const qint64 v = integerValue(stored(kGestureSettings));
    if (v < -1 || v > 8 || v == 0)
        return GestureSetting::ThreeFingersResting;
    return GestureSetting(v);
}

void AppSettings::setGestureSettings(GestureSetting value)
{
    prefs().setValue(kGestureSettings, int(value));
    stopHandlers();
    startHandlers();
}

bool AppSettings::magnifySettings() const
{
    return boolValue(stored(kMagnifySettings), true);
}

void AppSettings::setMagnifySettings(bool value)
{
    prefs().setValue(kMagnifySettings, value);
    Q_EMIT magnifySettingsChanged();
}

QColor AppSettings::windowTintColor() const
{
    const QVariant v = stored(kWindowTintColor);
    // The colour is kept as encoded bytes; any other type, or bytes that do not decode, gives
    // white.
    if (v.typeId() == QMetaType::QByteArray) {
        if (auto color = ColorArchive::decode(v.toByteArray()))
            return *color;
    }
    return QColor(Qt::white);
}

void AppSettings::setWindowTintColor(const QColor& color)
{
    prefs().setValue(kWindowTintColor, ColorArchive::encode(color));
    Q_EMIT windowTintColorChanged();
}

RunningAppsStyle AppSettings::runningAppsStyle()
{
    if (!stored(kRunningAppsStyle).isValid()) {
        const QVariant old = stored(kShowRunningApps);
        const bool hidden = old.isValid() && !boolValue(old, true);
        prefs().setValue(
            kRunningAppsStyle, int(hidden ? RunningAppsStyle::Hidden : RunningAppsStyle::Grey));
    }
    const qint64 v = integerValue(stored(kRunningAppsStyle));
    return (v >= 1 && v <= 3) ? RunningAppsStyle(v) : RunningAppsStyle::Grey;
}

void AppSettings::setRunningAppsStyle(RunningAppsStyle value)
{
    prefs().setValue(kRunningAppsStyle, int(value));
    Q_EMIT runningAppsStyleChanged();
}

MenuSize AppSettings::menuSizeSettings() const
{
    const qint64 v = integerValue(stored(kMenuSizeSettings));
    return (v >= 1 && v <= 4) ? MenuSize(v) : MenuSize::Small;
}

void AppSettings::setMenuSizeSettings(MenuSize value)
{
    prefs().setValue(kMenuSizeSettings, int(value));
    Q_EMIT menuSizeSettingsChanged();
}

MenuPosition AppSettings::menuPositionSettings() const
{
    return integerValue(stored(kMenuPositionSettings)) == int(MenuPosition::ScreenCentre)
        ? MenuPosition::ScreenCentre
        : MenuPosition::AroundPointer;
}

void AppSettings::setMenuPositionSettings(MenuPosition value)
{
    prefs().setValue(kMenuPositionSettings, int(value));
}

SwiftModeSetting AppSettings::swiftMode() const
{
    const qint64 v = integerValue(stored(kSwiftMode));
    return (v >= 0 && v <= 2) ? SwiftModeSetting(v) : SwiftModeSetting::Off;
}

void AppSettings::setSwiftMode(SwiftModeSetting value)
{
    prefs().setValue(kSwiftMode, int(value));
}

TitleDisplay AppSettings::titleDisplay() const
{
    return integerValue(stored(kTitleDisplay)) == int(TitleDisplay::AllItems)
        ? TitleDisplay::AllItems
        : TitleDisplay::HoveredItem;
}

void AppSettings::setTitleDisplay(TitleDisplay value)
{
    prefs().setValue(kTitleDisplay, int(value));
}

bool AppSettings::showFileManager() const
{
    return boolValue(stored(StoredNames::kShowFileManagerKey), true);
}

void AppSettings::setShowFileManager(bool value)
{
    prefs().setValue(StoredNames::kShowFileManagerKey, value);
    Q_EMIT showFileManagerChanged();
}

bool AppSettings::launchAtLogin() const
{
    return boolValue(stored(kLaunchAtLogin), false);
}

void AppSettings::setLaunchAtLogin(bool value)
{
    prefs().setValue(kLaunchAtLogin, value);
    // Reads the preference back from the store, so it has to come after the write.
    updateLaunchSettings();
}

bool AppSettings::launchedBefore() const
{
    return boolValue(stored(kLaunchedBefore), false);
}

void AppSettings::setLaunchedBefore(bool value)
{
    prefs().setValue(kLaunchedBefore, value);
}

// Asks the system to match the preference. When switching on is refused, the preference goes back
// to false so that the getter reports what really holds. That write goes straight to the store,
// since setLaunchAtLogin would call this method again.
void AppSettings::updateLaunchSettings()
{
    const bool wanted = launchAtLogin();
    if (!LoginItems::instance()->setLaunchAtLogin(wanted) && wanted) {
        ORVEX_WARN() << "launch at login was refused by the system";
        prefs().setValue(kLaunchAtLogin, false);
    }
}

void AppSettings::reset()
{
    prefs().setValue(kGestureSettings, int(GestureSetting::ThreeFingersResting));
    prefs().setValue(kMagnifySettings, true);
}

QStringList AppSettings::blacklistedApplications() const
{
    const QVariant v = stored(kBlacklistedApps);
    if (v.typeId() != QMetaType::QVariantList && v.typeId() != QMetaType::QStringList)
        return {};
    QStringList list;
    for (const QVariant& item : v.toList()) {
        // One entry that is not a string voids the whole list: a stored list of a path and a
        // number reads as empty. The two editing methods start from this result, so their next
        // write replaces such a list.
        if (item.typeId() != QMetaType::QString)
            return {};
        list.append(item.toString());
    }
    return list;
}

void AppSettings::addBlacklistedApplication(const QString& path)
{
    QStringList list = blacklistedApplications();
    // Keeps each path at most once; comparison is by exact text, so two spellings of one path are
    // two entries.
    if (!list.contains(path))
        list.append(path);
    writeBlacklist(list);
}

void AppSettings::removeBlacklistedApplication(const QString& path)
{
    QStringList list = blacklistedApplications();
    // Clears every copy, in case the stored list holds duplicates.
    list.removeAll(path);
    writeBlacklist(list);
}

void AppSettings::writeBlacklist(const QStringList& list)
{
    // Wraps each string in a variant, which gives one of the two list types that the reader
    // accepts.
    prefs().setValue(kBlacklistedApps, QVariant(QVariantList(list.cbegin(), list.cend())));
}

// Calling this while the handlers run restarts them, since the triggers stop everything before
// they start.
void AppSettings::startHandlers()
{
    m_triggers->startHandlers();
}

void AppSettings::stopHandlers()
{
    m_triggers->stopHandlers();
}

// The watchdog timer of the triggers ends up here on each tick, so this must stay cheap and free
// of side effects on running taps.
void AppSettings::checkHandlers()
{
    m_triggers->checkHandlers();
}
