/*
 * Keeps the entry points that plug-ins register and forwards device and render events to them.
 * Registration appends to one shared list; a device event walks that list in registration order,
 * while a render event passes each callback to the main device instead of calling it here. The
 * renderer kind is stored apart from the list, so removing the plug-ins leaves it as it was.
 */
#include "Runtime/GfxDevice/NativePluginRegistry.h"

#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

namespace
{
std::vector<NativePluginEntryPoints>& RegisteredEntryPoints()
{
    // Function-local, so a plug-in that registers from another module's static initialiser finds
    // the list already constructed.
    static std::vector<NativePluginEntryPoints> s_Plugins;
    return s_Plugins;
}

GfxRendererKind s_InterfaceRenderer = kGfxRendererNone;
}

void RegisterNativePlugin(const NativePluginEntryPoints& plugin)
{
    RegisteredEntryPoints().push_back(plugin);
}

void RemoveAllNativePlugins()
{
    RegisteredEntryPoints().clear();
}

void InvokeGfxDeviceEventCallbacks(GfxDevice* device, GfxRendererKind renderer, int32_t event)
{
    // Recorded before the callbacks run, so one that calls GetPluginInterfaceRenderer during
    // initialisation already sees the new kind. A shutdown event leaves the old kind in place.
    if (event == kGfxDeviceEventInitialize)
        s_InterfaceRenderer = renderer;
    GlobalCallbacks::Get().gfxDeviceEvent.Invoke(event);
    for (const NativePluginEntryPoints& plugin : RegisteredEntryPoints())
    {
        if (plugin.deviceEvent != nullptr)
            plugin.deviceEvent(device, renderer, event);
    }
}

GfxRendererKind GetPluginInterfaceRenderer()
{
    return s_InterfaceRenderer;
}

void IssuePluginRenderEvent(int32_t eventId)
{
    if (!HasMainGfxDevice())
        return;
    GfxDevice& device = GetMainGfxDevice();
    for (const NativePluginEntryPoints& plugin : RegisteredEntryPoints())
    {
        if (plugin.renderEvent != nullptr)
            device.IssuePluginEvent(plugin.renderEvent, eventId);
    }
}

size_t GetPluginCount()
{
    return RegisteredEntryPoints().size();
}

int32_t GetPluginAudioEffectDefinitions(size_t index, const void*** definitions)
{
    if (index >= RegisteredEntryPoints().size() || RegisteredEntryPoints()[index].audioEffectDefinitions == nullptr)
        return 0;
    return RegisteredEntryPoints()[index].audioEffectDefinitions(definitions);
}
