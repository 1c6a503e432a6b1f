#pragma once
#include <cstdint>

// 128-bit identifier of an engine interface offered to native plug-ins.
struct PluginInterfaceGUID
{
    uint64_t high;
    uint64_t low;
};

// What a plug-in receives: look an interface up, or offer one (the first registration of an
// identifier stays).
struct PluginInterfaces
{
    void* (*GetInterface)(PluginInterfaceGUID guid);
    void (*RegisterInterface)(PluginInterfaceGUID guid, void* pointer);
};

// The registry exists from runtime start-up (before the module's other registrations) to
// runtime shutdown; without it lookups find nothing and registrations are dropped.
void CreatePluginInterfaceRegistry();
void DestroyPluginInterfaceRegistry();
PluginInterfaces& GetPluginInterfaces();
