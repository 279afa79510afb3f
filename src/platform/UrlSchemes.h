#pragma once

#include "platform/PlatformService.h"

#include <QString>

// Handing URLs to whatever application the system has registered for their scheme.
class UrlSchemes : public PlatformService<UrlSchemes>
{
public:
    virtual ~UrlSchemes() = default;
    // Starts the registered application with the URL; false when none took it.
    virtual bool openUrl(const QString& url) = 0;
    // The application that would open the URL (its desktop id), or empty when there is none.
    virtual QString applicationForUrl(const QString& url) const = 0;
};
