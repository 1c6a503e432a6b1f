#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Threads/ThreadedRingStream.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/SentDrawInputs.h"

class GfxDevice;
class GfxThreadableDevice;
class GpuProgram;
class GpuProgramParameters;
class ThreadedDisplayList;

// A GPU program wanted by a thread that may not record: the worker creates it between commands
// (or while it waits for them) and signals the requester.
struct GpuProgramRequest
{
    int32_t programType = 0;
    dynamic_array<uint8_t> data = dynamic_array<uint8_t>(kMemDynamicArray);
    GpuProgramParameters* parameters = nullptr;
    GpuProgram* result = nullptr;
    Semaphore done;
};

// Makes the real device of a renderer kind; tests install their own (a fake threadable device).
using GfxRealDeviceFactory = GfxDevice* (*)(GfxRendererKind kind);

// The consumer end of the device client: owns the real device, reads the command records and
// performs each on it, on its own thread "QuorlGfxDeviceWorker" (or on the calling thread for
// display lists when the client has no worker thread). It also provides the points where the main
// thread waits for it: acknowledgements, presents, CPU fences and program requests.
class GfxDeviceWorker
{
public:
    static constexpr int32_t kMaxDisplayListNesting = 4;

    explicit GfxDeviceWorker(ThreadedRingStream* mainStream);
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;
    // Joins the thread (after the client's quit), then destroys the real device on this thread.
    virtual ~GfxDeviceWorker();

    // Creates the real device and makes it the render-thread device; with startThread it hands
    // the device to a new worker thread. Null when no device could be made.
    GfxThreadableDevice* Startup(GfxRendererKind kind, bool startThread, GfxRealDeviceFactory factory);

    // Executes one command of the worker's current stream (the ring, or a display list it plays).
    void RunCommand() { RunCommand(m_WorkerPlayback); }
    // Plays a display list on the calling thread until it ended.
    void CallDisplayList(ThreadedDisplayList* list);

    void WaitForSignal() { m_AcknowledgeSemaphore.WaitForSignal(); }
    void WaitForPresent() { m_PresentSemaphore.WaitForSignal(); }
    void WaitOnCPUFence(uint32_t fence);
    uint32_t GetCompletedFence() const { return m_CompletedFence.load(std::memory_order_acquire); }
    void GetLastFrameStats(GfxDeviceStats& stats);

    // Any thread: queues a program request and wakes the worker, which serves the queue between
    // commands, while it waits for commands and at each program command.
    void QueueGpuProgramRequest(GpuProgramRequest* request);
    // Serves every queued request; true when there was one.
    bool CreateQueuedGpuPrograms();

    GfxThreadableDevice* GetRealDevice() const { return m_Device; }
    bool HasThread() const { return m_Thread != nullptr; }
    bool IsQuitting() const { return m_Quit; }
    int32_t GetNestingLevel() const { return m_WorkerPlayback.level; }

    // Id of the last command executed by any worker (for the unhandled-command message).
    static int32_t GetLastCommand();
    // Test construction: the fence count starts elsewhere (wrap cases).
    void SetCompletedFenceForTests(uint32_t fence) { m_CompletedFence.store(fence, std::memory_order_release); }

protected:
    // Logs the id as not handled and stops through the fatal-error path: the rest of the record
    // cannot be read, so no later word of the stream can be trusted.
    virtual void ReportUnhandledCommand(int32_t lastCommand, int32_t command);
    // Ends the process; tests replace it.
    virtual void StopAfterFatalError();
    virtual int32_t GetThreadProcessor() const { return -1; }
    virtual int32_t GetThreadPriority() const { return Thread::kNormalPriority; }
    void Run();

private:
    // A reader with its display-list nesting: the worker thread's over the ring, and the calling
    // thread's for lists played while the main thread owns the device.
    struct Playback
    {
        explicit Playback(ThreadedRingStream* base) : reader(base), baseStream(base) {}
        GfxCommandReader reader;
        ThreadedRingStream* baseStream;
        ThreadedRingStream streams[kMaxDisplayListNesting];
        ThreadedDisplayList* lists[kMaxDisplayListNesting] = {};
        int32_t level = 0;
    };

    static void* ThreadEntry(void* self);
    static bool ServeRequestsWhileIdle(void* self);
    void RunCommand(Playback& playback);
    bool ExecuteCommand(Playback& playback, GfxCommandId id);
    bool ExecuteStateCommand(GfxCommandReader& r, GfxCommandId id);
    bool ExecuteResourceCommand(GfxCommandReader& r, GfxCommandId id);
    void DrawWithInputs(const DrawBuffersRecord& item, const VertexStreamSource* streams, const DrawBuffersRange* ranges);
    bool ExecuteTargetCommand(GfxCommandReader& r, GfxCommandId id);
    bool ExecuteFrameCommand(GfxCommandReader& r, GfxCommandId id);
    bool ExecuteTextureCommand(GfxCommandReader& r, GfxCommandId id);
    bool ExecuteComputeCommand(GfxCommandReader& r, GfxCommandId id);
    bool ExecuteComputeBindingCommand(GfxCommandReader& r, GfxCommandId id);
    // The real device's id of a constant buffer the client named (an id the client did not make
    // passes unchanged).
    ComputeBufferId RealConstantBufferId(ComputeBufferId clientId) const;
    bool ExecuteNameCommand(GfxCommandReader& r, GfxCommandId id);
    void PlayDisplayList(Playback& playback, ThreadedDisplayList* list);
    void EndDisplayList(Playback& playback);
    void CompleteFence();
    void Acknowledge() { m_AcknowledgeSemaphore.Signal(); }

    Playback m_WorkerPlayback;
    Playback m_CallerPlayback { nullptr };
    Semaphore m_PresentSemaphore;
    Semaphore m_FenceSemaphore;
    Semaphore m_AcknowledgeSemaphore;
    std::mutex m_StatsMutex;
    GfxDeviceStats m_StatsSnapshot;
    GfxThreadableDevice* m_Device = nullptr;
    Thread* m_Thread = nullptr;
    ThreadedRingStream* m_MainStream;
    std::atomic<uint32_t> m_CompletedFence { 0 };
    bool m_Quit = false;
    // Those of the last full draw record read, for the records that repeat them.
    SentDrawInputs m_SentDrawInputs;
    std::mutex m_RequestMutex;
    std::vector<GpuProgramRequest*> m_Requests;
    std::atomic<int32_t> m_PendingRequests { 0 };
    // Constant buffers by the client's id; used by whichever thread owns the device.
    std::unordered_map<ComputeBufferId, ComputeBufferId> m_ConstantBufferIds;
};
