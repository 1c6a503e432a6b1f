#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/PluginInterfaceRegistry.h"

// Graphics device events.
enum GfxDeviceEventType : int32_t
{
    kGfxDeviceEventInitialize = 0,
    kGfxDeviceEventShutdown = 1,
};

using PluginDeviceEventFunction = void (*)(void* context, int32_t rendererKind, int32_t eventType);
using PluginEventFunction = void (*)(int32_t eventId);
// Hands out the plug-in's audio effect definitions and returns how many there are.
using PluginAudioEffectDefinitionsFunction = int32_t (*)(const void*** definitions);

// A native plug-in linked into the process (no shared objects are loaded); any callback may be null.
struct NativePlugin
{
    PluginDeviceEventFunction deviceEvent = nullptr;
    PluginEventFunction renderEvent = nullptr;
    PluginAudioEffectDefinitionsFunction audioEffectDefinitions = nullptr;
};

// Plug-ins register in-process, in the order their events reach them.
void RegisterNativePlugin(const NativePlugin& plugin);
void UnregisterAllNativePlugins();

// On a created event stores the renderer kind for the graphics interface, then tells the
// device-event callback list and every plug-in, in registration order.
void NotifyGraphicsDeviceEvent(void* context, GfxRendererKind rendererKind, GfxDeviceEventType eventType);
// Hands an event to every plug-in's event callback, each call between the rendering-thread
// device's plug-in event brackets; nothing without a main device.
void InvokePluginEventCallbacks(int32_t eventId);

size_t GetPluginCount();
// The count the plug-in's callback gives; 0 for an index out of range or a plug-in without one.
int32_t GetPluginAudioEffectDefinitions(size_t index, const void*** definitions);

// The graphics interface that plug-ins find under kGraphicsInterfaceGUID.
using GraphicsDeviceEventCallback = void (*)(int32_t eventType);
struct PluginGraphicsInterface
{
    // The renderer the last created event announced; kGfxRendererNone before any.
    int32_t (*GetRenderer)();
    void (*RegisterDeviceEventCallback)(GraphicsDeviceEventCallback callback);
    void (*UnregisterDeviceEventCallback)(GraphicsDeviceEventCallback callback);
};
constexpr PluginInterfaceGUID kGraphicsInterfaceGUID = { 0x7CBA0A9CA4DDB544ull, 0x8C5AD4926EB17B11ull };

// Offers the graphics interface in the registry (done once at runtime start-up).
void RegisterGraphicsInterface();
// Forgets the announced renderer, as at process start.
void ResetAnnouncedRenderer();
