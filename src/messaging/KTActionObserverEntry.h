#pragma once

#include "messaging/KTRemoteAction.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

// One registration on the channel: who listens to which action name, and how it answers.
struct KTActionObserverEntry
{
    using ActionHandler = std::function<std::optional<KTRemoteAction>(const KTRemoteAction&)>;

    KTActionObserverEntry(QObject* observer, ActionHandler handler, const QString& name)
        : observer(observer)
        , handler(std::move(handler))
        , name(name)
    { }

    // Guarded rather than owned: an observer that died is skipped instead of called.
    QPointer<QObject> observer;
    ActionHandler handler;
    QString name;
};
