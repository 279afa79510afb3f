#pragma once

#include "platform/UrlSchemes.h"

// URL schemes through GIO: the handler is the desktop entry registered for
// "x-scheme-handler/<scheme>" in the XDG data directories.
class GioUrlSchemes : public UrlSchemes
{
public:
    bool openUrl(const QString& url) override;
    QString applicationForUrl(const QString& url) const override;
};
