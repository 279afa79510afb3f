#pragma once

#include "foundation/KeyCombo.h"
#include "platform/PlatformService.h"

#include <QHash>
#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

// Global hot keys bound to preference keys: a registration reads the shortcut stored under
// its key, grabs it for the whole desktop, calls its handler on every press of it and follows
// the key, grabbing the new shortcut whenever the stored value changes. An absent or cleared
// shortcut grabs nothing. The registrations are the one record of what is grabbed:
// implementations supply the system side (grab, ungrab, probe), report presses through
// comboPressed() and have every grab made again through regrabAll() when the system may
// have dropped or moved them. A shortcut the system refuses is no longer counted as grabbed
// and is reported with shortcutRefused().
class HotKeyRegistrar : public QObject, public PlatformService<HotKeyRegistrar>
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit HotKeyRegistrar(QObject* parent = nullptr);
    ~HotKeyRegistrar() override;

    // At most one registration per key; registering again replaces it.
    void registerShortcut(const QString& preferenceKey, Handler handler);
    void unregisterShortcut(const QString& preferenceKey);
    // The combination grabbed for the key; empty when none is.
    std::optional<KeyCombo> grabbedCombo(const QString& preferenceKey) const;

    // Whether another program already holds the combination, so that grabbing it would fail.
    // The program's own registrations are neither counted nor disturbed.
    bool isTakenElsewhere(const KeyCombo& combo);

    // While a handler runs: where the pointer was on the desktop at the press, when the
    // system reported it with the press. Spares the handler asking for it again.
    std::optional<QPoint> pressLocation() const { return m_pressLocation; }

Q_SIGNALS:
    // The shortcut stored under the key could not be grabbed, or a grab it had was lost and
    // could not be made again: it does nothing until it is chosen again or changes.
    void shortcutRefused(const QString& preferenceKey);

protected:
    // Grabs the combination system-wide; false when the system refuses it (logged there).
    virtual bool grab(const KeyCombo& combo) = 0;
    virtual void ungrab(const KeyCombo& combo) = 0;
    // Tries a grab and releases it at once; true when somebody else holds it.
    virtual bool probe(const KeyCombo& combo) = 0;

    // Called by implementations when a grabbed combination was pressed.
    void comboPressed(const KeyCombo& combo, std::optional<QPoint> pointerLocation = {});
    // Grabs every registered combination again through regrab(), after the system lost them
    // or the keyboard changed; a registration whose grab fails is cleared and reported.
    void regrabAll();
    // Makes the grab of a registered combination anew; by default releases and grabs it.
    virtual bool regrab(const KeyCombo& combo);

private:
    struct Registration
    {
        Handler handler;
        std::optional<KeyCombo> combo; // what is grabbed now
    };

    void update(const QString& preferenceKey);
    void release(Registration& registration);

    QHash<QString, Registration> m_registrations;
    std::optional<QPoint> m_pressLocation;
};
