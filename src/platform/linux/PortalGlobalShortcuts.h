#pragma once

#include "foundation/KeyCombo.h"
#include "platform/DesktopShortcuts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <optional>

// The recorded shortcut bound through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts): a session, then the one shortcut "show-ring"
// with the recorded combination as its preferred trigger; the desktop may ask the user once.
// It follows the shortcut's preference and binds again, in a new session, after a change.
// Nothing waits on the portal; a portal that is missing, refuses or never answers is said
// once in the log, with what still works.
class PortalGlobalShortcuts : public DesktopShortcuts
{
    Q_OBJECT
public:
    static inline const QString kShortcutId = QStringLiteral("show-ring");

    // preferenceKey holds the recorded shortcut (a shortcut archive).
    PortalGlobalShortcuts(
        QDBusConnection bus, const QString& preferenceKey, QObject* parent = nullptr);

    // Asks the portal; before this the state is NotOffered.
    void start();

    State state() const override { return m_state; }
    QString triggerDescription() const override { return m_triggerDescription; }

private Q_SLOTS:
    void portalActivated(const QDBusMessage& signal);

private:
    void registerAppId();
    void checkPortal();
    void bindRecorded();
    void createSession(const QString& trigger);
    void bindShortcut(const QString& trigger);
    void closeSession();
    void stepDone();
    void bound(uint response, const QVariantMap& results);
    void fail(State state, const QString& problem);
    void setState(State state);
    std::optional<KeyCombo> recordedCombo() const;

    QDBusConnection m_bus;
    QString m_preferenceKey;
    bool m_started = false;
    bool m_offered = false;
    // A session or a binding is on its way; a change meanwhile binds again after it.
    bool m_busy = false;
    bool m_bindAgain = false;
    QString m_session;
    QString m_boundTrigger;
    State m_state = State::NotOffered;
    QString m_triggerDescription;
    QString m_loggedProblem;
};
