/*
 * Stands in for the desktop's URL dispatch: opening a URL records it, passes it to an optional
 * callback, and succeeds if its scheme has a registered application.
 */
#pragma once

#include "platform/UrlSchemes.h"

#include <QHash>
#include <QStringList>

#include <functional>

// Records opened URLs; answers the handlers it was given per scheme.
class FakeUrlSchemes : public UrlSchemes
{
public:
    bool openUrl(const QString& url) override
    {
        m_opened.append(url);
        if (m_onOpen)
            m_onOpen(url);
        return !applicationForUrl(url).isEmpty();
    }
    QString applicationForUrl(const QString& url) const override
    {
        // Takes the text before the first colon: "orvex-com:x" looks up "orvex-com".
        return m_handlers.value(url.section(QLatin1Char(':'), 0, 0));
    }

    void registerScheme(const QString& scheme, const QString& application = QStringLiteral("app"))
    {
        m_handlers.insert(scheme, application);
    }

    QHash<QString, QString> m_handlers;
    QStringList m_opened;
    std::function<void(const QString&)> m_onOpen;
};
