/*
 * Provides test doubles for device tests: a null device that logs selected calls and keeps buffer
 * contents, a collector for log messages, and host facts with settable values. A test creates one,
 * runs the code under test and then reads the public fields or Get(). The log collector and the
 * host facts hook themselves into global state in their constructors and unhook in their
 * destructors, so their lifetime sets the span in which they take effect.
 */
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"

// A device that records the calls the base bodies make into the slots a backend provides, and
// keeps the bytes written into its buffers.
class RecordingGfxDevice : public GfxDeviceNull
{
public:
    class Buffer : public GfxBuffer
    {
    public:
        Buffer() : GfxBuffer(kGfxBufferKindVertex) {}
        // The contents as of the latest UpdateBuffer, which replaces them as a whole.
        std::vector<uint8_t> bytes;
        int updateCount = 0;
    };

    // Called here and not left to the base destructor, because by then virtual calls would no
    // longer reach the overrides of this class, such as DeleteBuffer.
    ~RecordingGfxDevice() override { ReleaseDeviceResources(); }

    std::vector<std::string> calls;
    // When set, creating the platform part of a colour or depth surface reports failure, which
    // lets a test follow the error path.
    bool failPlatformCreation = false;

    void CompleteDeferredJobFences() override
    {
        // Logged before forwarding, so anything the base body calls in turn appears after this
        // entry.
        calls.push_back("CompleteDeferredJobFences");
        GfxDeviceNull::CompleteDeferredJobFences();
    }
    // Only logged; unlike the record's release below, nothing is passed on to the base class.
    void DestroyRenderSurfacePlatform(RenderSurfaceRef*) override { calls.push_back("DestroyRenderSurfacePlatform"); }
    void FreeRenderSurfaceRecord(RenderSurfaceRef* record) override
    {
        calls.push_back("FreeRenderSurfaceRecord");
        GfxDeviceNull::FreeRenderSurfaceRecord(record);
    }
    bool CreateColorSurfacePlatform(RenderSurfaceRef*, int32_t) override { return !failPlatformCreation; }
    bool CreateDepthSurfacePlatform(RenderSurfaceRef*, int32_t) override { return !failPlatformCreation; }
    void PresentToScreen() override { calls.push_back("PresentToScreen"); }
    void BeginPluginEvent() override
    {
        calls.push_back("BeginPluginEvent");
        GfxDeviceNull::BeginPluginEvent();
    }
    void EndPluginEvent() override
    {
        calls.push_back("EndPluginEvent");
        GfxDeviceNull::EndPluginEvent();
    }
    void SetInvertWinding(bool inverted) override { calls.push_back(inverted ? "SetInvertWinding(1)" : "SetInvertWinding(0)"); }

    GfxBuffer* CreateVertexBuffer() override
    {
        Buffer* buffer = QUORL_NEW(Buffer, kMemGfxDevice);
        // Pairs with UnregisterBuffer in DeleteBuffer. Creation, update and deletion of buffers
        // leave no entry in calls.
        RegisterBuffer(buffer);
        return buffer;
    }
    void UpdateBuffer(GfxBuffer* buffer, int32_t, int32_t, uint32_t size, const void* data, uint32_t) override
    {
        Buffer* recorded = static_cast<Buffer*>(buffer);
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        // The previous bytes are dropped whatever their length: after updates of 100 and then 20
        // bytes, 20 remain. The data must be readable for size bytes; the other arguments have no
        // effect.
        recorded->bytes.assign(bytes, bytes + size);
        recorded->SetBufferSize(size);
        ++recorded->updateCount;
    }
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        // Unregistered while the object still exists, so the device keeps no pointer to freed
        // memory. The cast gives the deletion the type that CreateVertexBuffer allocated.
        UnregisterBuffer(buffer);
        QUORL_DELETE(static_cast<Buffer*>(buffer), kMemGfxDevice);
    }
};

// Collects the messages posted to the log while alive.
class LogRecorder
{
public:
    LogRecorder()
    {
        // The messages live in static storage, since Record has no object to write to. They are
        // cleared before registering so that a recorder starts empty, which also means that two
        // recorders alive together would share one list.
        Messages().clear();
        GlobalCallbacks::Get().logMessage.Register(&Record);
    }
    ~LogRecorder() { GlobalCallbacks::Get().logMessage.Unregister(&Record); }

    const std::vector<std::string>& Get() const { return Messages(); }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> s_Messages;
        return s_Messages;
    }
    static void Record(const char* message, const char*, LogType, bool) { Messages().push_back(message); }
};

// Host facts a test sets field by field; installed while alive.
class FakeGfxDeviceHostFacts : public GfxDeviceHostFacts
{
public:
    FakeGfxDeviceHostFacts() { InstallGfxDeviceHostFacts(this); }
    ~FakeGfxDeviceHostFacts() override { InstallGfxDeviceHostFacts(nullptr); }

    int32_t GetProcessorCount() override { return processorCount; }
    bool IsInteractiveSession() override { return interactive; }
    int32_t GetPhysicalMemoryMB() override { return physicalMemoryMB; }
    int32_t GetSelectedRenderingApi() override { return selectedApi; }
    // Keeps what the device code decided, for the test to read from graphicsJobs.
    void SetGraphicsJobsFlag(bool enabled) override { graphicsJobs = enabled; }
    double GetSeconds() override { return seconds; }
    int32_t ReadActiveColorSpace() override { return colorSpace; }

    int32_t processorCount = 4;
    bool interactive = true;
    int32_t physicalMemoryMB = 2048;
    int32_t selectedApi = 3;
    bool graphicsJobs = false;
    double seconds = 0.0;
    int32_t colorSpace = 1;
};
