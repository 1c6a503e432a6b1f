#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// Native plug-ins linked into the player follow the graphics device's life and receive render
// events through the entry points they register here. Shared objects are never loaded: a plug-in is
// code built into the program that registers itself at start-up.
enum GfxDeviceEventType : int32_t
{
    kGfxDeviceEventInitialize = 0,
    kGfxDeviceEventShutdown = 1,
};

using PluginDeviceEventFunction = void (*)(GfxDevice* device, GfxRendererKind renderer, int32_t event);
using PluginRenderEventCallback = void (*)(int32_t eventId);
// Hands out the plug-in's audio effect definitions and returns how many there are.
using PluginAudioEffectDefinitionsFunction = int32_t (*)(const void*** definitions);

struct NativePluginEntryPoints
{
    PluginDeviceEventFunction deviceEvent = nullptr;
    PluginRenderEventCallback renderEvent = nullptr;
    PluginAudioEffectDefinitionsFunction audioEffectDefinitions = nullptr;
};

void RegisterNativePlugin(const NativePluginEntryPoints& plugin);
void RemoveAllNativePlugins();

// The device's creation (kGfxDeviceEventInitialize, which also records the renderer for the plug-in
// interface) and destruction: the global device-event callbacks first, then every plug-in.
void InvokeGfxDeviceEventCallbacks(GfxDevice* device, GfxRendererKind renderer, int32_t event);
// The renderer recorded at the last initialisation event; kGfxRendererNone before any.
GfxRendererKind GetPluginInterfaceRenderer();
// Runs every plug-in's render-event callback inside the device's plug-in event bracket; nothing
// without a main device.
void IssuePluginRenderEvent(int32_t eventId);

size_t GetPluginCount();
// The count the plug-in's callback gives; 0 for an index out of range or a plug-in without one.
int32_t GetPluginAudioEffectDefinitions(size_t index, const void*** definitions);
