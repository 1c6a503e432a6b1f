/*
 * Maps 128-bit identifiers to interface pointers behind a small function table handed to plug-ins.
 * The table is static while the map lives only between the start-up and clean-up callbacks, so the
 * table's functions check for a missing map themselves.
 */
#include "Runtime/GfxDevice/PluginInterfaceRegistry.h"

#include <map>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Startup/InitCleanup.h"

namespace
{
using InterfaceKey = std::pair<uint64_t, uint64_t>;
using InterfaceMap = std::map<InterfaceKey, void*>;

InterfaceMap* s_Registry = nullptr;

void* GetInterface(PluginInterfaceGUID guid)
{
    if (s_Registry == nullptr)
        return nullptr;
    const auto found = s_Registry->find(InterfaceKey(guid.high, guid.low));
    return found != s_Registry->end() ? found->second : nullptr;
}

void RegisterInterface(PluginInterfaceGUID guid, void* pointer)
{
    // Only the bare pointer is stored: whoever registers an interface still owns it and must keep
    // it alive while it can be looked up.
    if (s_Registry != nullptr)
        s_Registry->emplace(InterfaceKey(guid.high, guid.low), pointer);
}

PluginInterfaces s_Interfaces = { &GetInterface, &RegisterInterface };

const InitCleanupRegistration s_PluginInterfaceRegistration(
    [](void*) { CreatePluginInterfaceRegistry(); }, [](void*) { DestroyPluginInterfaceRegistry(); }, -1);
}

void CreatePluginInterfaceRegistry()
{
    // A repeated call keeps the existing map and its entries.
    if (s_Registry == nullptr)
        s_Registry = QUORL_NEW(InterfaceMap, kMemPermanent);
}

void DestroyPluginInterfaceRegistry()
{
    QUORL_DELETE(s_Registry, kMemPermanent);
    // Nulled so that later lookups take the no-registry path and a later create builds a fresh
    // map.
    s_Registry = nullptr;
}

PluginInterfaces& GetPluginInterfaces()
{
    return s_Interfaces;
}
