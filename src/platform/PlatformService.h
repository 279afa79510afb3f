#pragma once

#include <QtGlobal>

// The process-wide instance of one platform service. The composition root installs the
// Linux implementation at start-up; tests install the fake platform. A service is always
// there while the program runs, so callers never test for one: asking before it is
// installed is a fault of the caller and stops the program. Nobody owns it through this.
template<class Service> class PlatformService
{
public:
    static Service* instance()
    {
        if (Q_UNLIKELY(!s_instance))
            qFatal("%s: the service is not installed", Q_FUNC_INFO);
        return s_instance;
    }
    static void setInstance(Service* service) { s_instance = service; }

private:
    static inline Service* s_instance = nullptr;
};
