/*
 * Keeps the process-wide pointers to the main and the rendering-thread device, with the rendering
 * thread's id and a device generation. Rendering-thread lookups fall back to the main device when
 * no separate one is set. Setting or destroying either device advances the generation, which lets
 * caches such as the one in MeshVertexFormat drop stale objects.
 */
#include "Runtime/GfxDevice/MainGfxDevice.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

#include <atomic>

namespace
{
GfxDevice* s_MainDevice = nullptr;
std::atomic<GfxDevice*> s_RenderThreadDevice { nullptr };
std::atomic<CurrentThread::ThreadID> s_RenderThreadId {};
GfxThreadingKind s_ThreadingKind = kGfxThreadingDirect;
std::atomic<uint32_t> s_DeviceGeneration { 0 };
}

bool HasMainGfxDevice()
{
    return s_MainDevice != nullptr;
}

// A main device must be set, since the pointer is dereferenced unchecked; HasMainGfxDevice tells
// whether one is.
GfxDevice& GetMainGfxDevice()
{
    return *s_MainDevice;
}

GfxDevice* GetMainGfxDeviceUnchecked()
{
    return s_MainDevice;
}

void SetMainGfxDevice(GfxDevice* device)
{
    // Only the pointer is replaced; a device set earlier is not deleted here.
    s_MainDevice = device;
    s_DeviceGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void DestroyMainGfxDevice()
{
    QUORL_DELETE(s_MainDevice, kMemGfxDevice);
    s_MainDevice = nullptr;
    s_DeviceGeneration.fetch_add(1, std::memory_order_acq_rel);
    DestroyTextureIdMap();
}

GfxDevice& GetRenderThreadGfxDevice()
{
    return *GetRenderThreadGfxDeviceUnchecked();
}

GfxDevice* GetRenderThreadGfxDeviceUnchecked()
{
    GfxDevice* device = s_RenderThreadDevice.load(std::memory_order_acquire);
    return device != nullptr ? device : s_MainDevice;
}

void SetRenderThreadGfxDevice(GfxDevice* device)
{
    // The id is stored before the device is published. IsRenderThread loads the device first, so a
    // thread that sees the new device also sees the matching id.
    SetRenderThreadId();
    s_RenderThreadDevice.store(device, std::memory_order_release);
    s_DeviceGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void SetRenderThreadId()
{
    s_RenderThreadId.store(CurrentThread::GetID(), std::memory_order_release);
}

bool IsRenderThread()
{
    if (s_RenderThreadDevice.load(std::memory_order_acquire) == nullptr)
        return true;
    return pthread_equal(s_RenderThreadId.load(std::memory_order_acquire), CurrentThread::GetID()) != 0;
}

void DestroyRenderThreadGfxDevice()
{
    // The pointer is taken out before the deletion, so lookups made meanwhile get the main device
    // instead of one being destroyed.
    GfxDevice* device = s_RenderThreadDevice.exchange(nullptr, std::memory_order_acq_rel);
    s_DeviceGeneration.fetch_add(1, std::memory_order_acq_rel);
    QUORL_DELETE(device, kMemGfxDevice);
}

uint32_t GetGfxDeviceGeneration()
{
    return s_DeviceGeneration.load(std::memory_order_acquire);
}

void SetGfxThreadingKind(GfxThreadingKind kind)
{
    s_ThreadingKind = kind;
}

GfxThreadingKind GetGfxThreadingKind()
{
    return s_ThreadingKind;
}

void CompleteMainDeviceJobFences()
{
    if (s_MainDevice != nullptr)
        s_MainDevice->CompleteDeferredJobFences();
}
