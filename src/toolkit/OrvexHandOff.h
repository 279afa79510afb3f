#pragma once

#include "platform/UrlSchemes.h"

// How the toolkit opens URLs: an orvex-com URL goes straight to the orvex running on this
// display, through the socket a second orvex would hand it over on (from the event loop,
// never waiting in it), and is dropped when none runs; starting an orvex for it would be
// pointless, as orvex confirms only what it sent itself. Other URLs go to the system.
class OrvexHandOff : public UrlSchemes
{
public:
    OrvexHandOff(const QString& orvexInstanceKey, UrlSchemes& system);

    bool openUrl(const QString& url) override;
    // orvex-com URLs have an application while orvex runs.
    QString applicationForUrl(const QString& url) const override;

    static const QString kOrvexScheme;

private:
    bool isForOrvex(const QString& url) const;

    QString m_orvexInstanceKey;
    UrlSchemes& m_system;
};
