#pragma once

// The process-wide instance of one platform service. The composition root installs the
// Linux implementation at start-up; tests install fakes. Nobody owns it through this.
template<class Service>
class PlatformService
{
public:
    static Service* instance() { return s_instance; }
    static void setInstance(Service* service) { s_instance = service; }

private:
    static inline Service* s_instance = nullptr;
};
