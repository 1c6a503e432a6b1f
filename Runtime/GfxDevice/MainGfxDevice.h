#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// The process's devices. The main device is the one engine code on the main thread calls (the
// recording client when one exists); the rendering-thread device is the real device behind it,
// set by the worker thread that owns it. Without a rendering-thread device both are the same.

bool HasMainGfxDevice();
GfxDevice& GetMainGfxDevice();
GfxDevice* GetMainGfxDeviceUnchecked();
// Makes the device the main one; takes ownership of a device made with QUORL_NEW on kMemGfxDevice.
void SetMainGfxDevice(GfxDevice* device);
void DestroyMainGfxDevice();

GfxDevice& GetRenderThreadGfxDevice();
GfxDevice* GetRenderThreadGfxDeviceUnchecked();
// Stores the device and records the calling thread as the rendering thread.
void SetRenderThreadGfxDevice(GfxDevice* device);
// Records the calling thread as the rendering thread (the context moved to it).
void SetRenderThreadId();
// True while no rendering-thread device is set; else whether the caller is the rendering thread.
bool IsRenderThread();
void DestroyRenderThreadGfxDevice();

// Changes whenever the main or rendering-thread device is set or destroyed. What caches objects a
// device made (vertex declarations) compares it to know they belong to a device that is gone.
uint32_t GetGfxDeviceGeneration();

void SetGfxThreadingKind(GfxThreadingKind kind);
GfxThreadingKind GetGfxThreadingKind();

// Slot 66 on the main device.
void CompleteMainDeviceJobFences();
