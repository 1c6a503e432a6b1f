/*
 * Holds the in-process plug-in list and the table of functions that plug-ins look up as the
 * graphics interface. A device event first updates the announced renderer, then reaches the
 * callbacks registered through that table, then the plug-ins' own entry points. Render events run
 * against the rendering-thread device, and a start-up registration puts the table into the
 * interface registry.
 */
#include "Runtime/GfxDevice/NativePlugins.h"

#include <vector>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

namespace
{
std::vector<NativePlugin>& Plugins()
{
    static std::vector<NativePlugin> s_Plugins;
    return s_Plugins;
}

int32_t s_AnnouncedRenderer = kGfxRendererNone;

int32_t GetAnnouncedRenderer()
{
    return s_AnnouncedRenderer;
}

void RegisterDeviceEventCallback(GraphicsDeviceEventCallback callback)
{
    GraphicsCallbacks::Get().deviceEvent.Register(callback);
}

void UnregisterDeviceEventCallback(GraphicsDeviceEventCallback callback)
{
    GraphicsCallbacks::Get().deviceEvent.Unregister(callback);
}

// The registry stores this table's address, so it needs static storage.
PluginGraphicsInterface s_GraphicsInterface = { &GetAnnouncedRenderer, &RegisterDeviceEventCallback,
                                                &UnregisterDeviceEventCallback };

// Order 0 follows the registry's own registration at -1; run earlier, it would find no registry
// and the interface would be dropped.
const InitCleanupRegistration s_Registration([](void*) { RegisterGraphicsInterface(); }, nullptr, 0);
}

void RegisterNativePlugin(const NativePlugin& plugin)
{
    Plugins().push_back(plugin);
}

void UnregisterAllNativePlugins()
{
    Plugins().clear();
}

void NotifyGraphicsDeviceEvent(void* context, GfxRendererKind rendererKind, GfxDeviceEventType eventType)
{
    // Set ahead of the callbacks so that GetRenderer, called from inside one, returns the new
    // kind. Shutdown does not clear it; ResetAnnouncedRenderer does.
    if (eventType == kGfxDeviceEventInitialize)
        s_AnnouncedRenderer = rendererKind;
    GraphicsCallbacks::Get().deviceEvent.Invoke(eventType);
    for (const NativePlugin& plugin : Plugins())
    {
        if (plugin.deviceEvent != nullptr)
            plugin.deviceEvent(context, rendererKind, eventType);
    }
}

void InvokePluginEventCallbacks(int32_t eventId)
{
    if (!HasMainGfxDevice())
        return;
    GfxDevice& device = GetRenderThreadGfxDevice();
    for (const NativePlugin& plugin : Plugins())
    {
        // Tested before the bracket opens, so a plug-in without a render callback costs the device
        // no begin/end pair.
        if (plugin.renderEvent == nullptr)
            continue;
        device.BeginPluginEvent();
        plugin.renderEvent(eventId);
        device.EndPluginEvent();
    }
}

size_t GetPluginCount()
{
    return Plugins().size();
}

int32_t GetPluginAudioEffectDefinitions(size_t index, const void*** definitions)
{
    // The range test must come first, because it guards the element access after it. With two
    // plug-ins, index 2 returns 0 and leaves *definitions unwritten.
    if (index >= Plugins().size() || Plugins()[index].audioEffectDefinitions == nullptr)
        return 0;
    return Plugins()[index].audioEffectDefinitions(definitions);
}

void RegisterGraphicsInterface()
{
    GetPluginInterfaces().RegisterInterface(kGraphicsInterfaceGUID, &s_GraphicsInterface);
}

void ResetAnnouncedRenderer()
{
    s_AnnouncedRenderer = kGfxRendererNone;
}
