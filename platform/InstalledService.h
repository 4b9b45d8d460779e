#pragma once
// The one installed implementation of a service interface that a lower library
// asks upward (the editor's services, the text measurer ...), and the default
// that answers while none is installed. The application installs its
// implementation once at start; tests install their own through the same call.
#include <cstdint>

template <class Service, class Default = Service>
class CInstalledService {
public:
    // The installed service, or the default.
    static Service& Get()
    {
        static Default defaults;
        Service* installed = Slot().service;
        return installed ? *installed : defaults;
    }
    // Installs the service (not owned; null: the default) and returns the
    // previous one. The caller uninstalls it before destroying it.
    static Service* Install(Service* service)
    {
        Service* previous = Slot().service;
        Slot().service = service;
        ++Slot().generation;
        return previous;
    }
    // Changes with every Install: what was worked out with the previous
    // service may no longer hold.
    static std::uint64_t GetGeneration() { return Slot().generation; }

private:
    struct Installed {
        Service* service = nullptr;
        std::uint64_t generation = 0;
    };
    static Installed& Slot()
    {
        static Installed installed;
        return installed;
    }
};
