/*
 * Keeps system key grabs in step with stored preferences. Registering a preference key stores its
 * handler and runs update, which decodes the stored shortcut, releases the old combination and
 * grabs the new one; later changes arrive at update through valueChanged. A press comes back in
 * through comboPressed, which finds handlers by combination. A registration holds a combo only
 * after a successful grab, so one without it is waiting for a usable preference.
 */
#include "platform/HotKeyRegistrar.h"

#include "foundation/Log.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "platform/Preferences.h"

#include <utility>

HotKeyRegistrar::HotKeyRegistrar(QObject* parent)
    : QObject(parent)
{ }

HotKeyRegistrar::~HotKeyRegistrar() = default;

void HotKeyRegistrar::registerShortcut(const QString& preferenceKey, Handler handler)
{
    unregisterShortcut(preferenceKey);
    m_registrations.insert(preferenceKey, Registration { std::move(handler), std::nullopt });
    update(preferenceKey);
    // The size is 1 for the first registration, or when the sole one is replaced, in which case
    // unregisterShortcut has just disconnected. A second connection would run update twice per
    // change.
    if (m_registrations.size() == 1)
        connect(
            Preferences::instance(), &Preferences::valueChanged, this, &HotKeyRegistrar::update);
}

void HotKeyRegistrar::unregisterShortcut(const QString& preferenceKey)
{
    auto it = m_registrations.find(preferenceKey);
    if (it == m_registrations.end())
        return;
    // Taken out of the map first, so release searches only the other registrations for the same
    // combination.
    Registration registration = std::move(*it);
    m_registrations.erase(it);
    release(registration);
    if (m_registrations.isEmpty()) {
        disconnect(
            Preferences::instance(), &Preferences::valueChanged, this, &HotKeyRegistrar::update);
    }
}

std::optional<KeyCombo> HotKeyRegistrar::grabbedCombo(const QString& preferenceKey) const
{
    const auto it = m_registrations.constFind(preferenceKey);
    return it == m_registrations.cend() ? std::nullopt : it->combo;
}

bool HotKeyRegistrar::isTakenElsewhere(const KeyCombo& combo)
{
    if (!combo.hasKey())
        return false;
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.combo == combo)
            return false; // ours; probing would drop our own grab
    }
    return probe(combo);
}

void HotKeyRegistrar::comboPressed(const KeyCombo& combo, std::optional<QPoint> pointerLocation)
{
    // Copy the handlers first: one of them may change the registrations.
    QList<Handler> handlers;
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.combo == combo && registration.handler)
            handlers.append(registration.handler);
    }
    // A handler may lead to another press before it returns, so the outer location is kept and put
    // back afterwards.
    const std::optional<QPoint> outer = std::exchange(m_pressLocation, pointerLocation);
    for (const Handler& handler : std::as_const(handlers))
        handler();
    m_pressLocation = outer;
}

void HotKeyRegistrar::regrabAll()
{
    // The signals wait until the loop is over, because a slot that registers or unregisters would
    // change the map under the iterator.
    QStringList refused;
    for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it) {
        if (it->combo && !regrab(*it->combo)) {
            it->combo.reset();
            refused.append(it.key());
        }
    }
    for (const QString& key : std::as_const(refused))
        Q_EMIT shortcutRefused(key);
}

bool HotKeyRegistrar::regrab(const KeyCombo& combo)
{
    ungrab(combo);
    return grab(combo);
}

void HotKeyRegistrar::update(const QString& preferenceKey)
{
    auto it = m_registrations.find(preferenceKey);
    if (it == m_registrations.end())
        return;

    std::optional<KeyCombo> wanted;
    const QVariant stored = Preferences::instance()->value(preferenceKey);
    if (stored.isValid()) {
        if (stored.typeId() != QMetaType::QByteArray) {
            ORVEX_WARN() << preferenceKey + QLatin1String(": not a shortcut archive");
        } else if (auto combo = ShortcutArchive::decode(stored.toByteArray())) {
            // Flags outside the mask are dropped before the comparison below, so a change in them
            // alone causes no new grab.
            combo->modifierFlags &= ModifierFlag::ShortcutMask;
            if (combo->hasKey())
                wanted = *combo;
        } else {
            ORVEX_LOG() << preferenceKey + QLatin1String(": no shortcut stored");
        }
    }

    // An unchanged combination keeps its grab. A refused one left combo empty, so it differs here
    // and is tried again at the next change of its preference. Without a usable value, wanted is
    // empty and the old grab is just released.
    if (wanted == it->combo)
        return;
    release(*it);
    if (!wanted)
        return;
    if (grab(*wanted))
        it->combo = wanted;
    else
        Q_EMIT shortcutRefused(preferenceKey);
}

void HotKeyRegistrar::release(Registration& registration)
{
    if (!registration.combo)
        return;
    const KeyCombo combo = *registration.combo;
    // Cleared before the search: when update calls, this registration is still in the map and
    // would otherwise count as another holder, so the grab would never be dropped.
    registration.combo.reset();
    // Two keys may hold the same combination; the system grab goes with the last of them.
    for (const Registration& other : std::as_const(m_registrations)) {
        if (other.combo == combo)
            return;
    }
    ungrab(combo);
}
