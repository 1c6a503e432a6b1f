/*
 * Replays the client's command stream on the real device, either on a worker thread or on the
 * calling thread. Startup creates the device and, if asked, a thread that takes over the context
 * and executes one command after another until told to quit. A display list is played by stacking
 * its stream on top of the current one, so the same command loop reads it until EndDisplayList
 * returns to the stream below. Fences, a statistics snapshot and a queue of program requests cross
 * between the threads under atomics or a mutex.
 */
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <cstdlib>

#include "Platform/Metal/MTLObject.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/threaded/CPUFence.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

namespace
{
// One value for the whole process, used only for diagnostics, so relaxed order is enough: no other
// data depends on it.
std::atomic<int32_t> s_LastCommand { 0 };
constexpr size_t kWorkerTempAllocatorSize = 256 * 1024;
}

GfxDeviceWorker::GfxDeviceWorker(ThreadedRingStream* mainStream)
    : m_WorkerPlayback(mainStream), m_MainStream(mainStream)
{
    m_StatsSnapshot.ResetDrawStats();
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        // Returns only when Run has ended, so the quit has to be on its way before the destructor
        // runs. The device may be destroyed only after this, as the thread uses it until then.
        m_Thread->WaitForExit(false);
        QUORL_DELETE(m_Thread, kMemThread);
        m_Thread = nullptr;
    }
    if (m_Device != nullptr)
    {
        // This thread takes over the role of render thread before it destroys the device.
        SetRenderThreadId();
        DestroyRenderThreadGfxDevice();
    }
    // Quitting in the middle of a list leaves its stream open and its reference held; both are let
    // go here.
    for (Playback* playback : { &m_WorkerPlayback, &m_CallerPlayback })
        while (playback->level > 0)
            EndDisplayList(*playback);
}

int32_t GfxDeviceWorker::GetLastCommand()
{
    return s_LastCommand.load(std::memory_order_relaxed);
}

GfxThreadableDevice* GfxDeviceWorker::Startup(GfxRendererKind kind, bool startThread, GfxRealDeviceFactory factory)
{
    GfxDevice* device = factory(kind);
    if (device == nullptr)
        return nullptr;
    // Has to come before the cast below, which is unchecked. A device that cannot be threaded is
    // deleted, and the caller gets null as if creation had failed.
    if (!device->IsThreadable())
    {
        QUORL_DELETE(device, kMemGfxDevice);
        return nullptr;
    }
    m_Device = static_cast<GfxThreadableDevice*>(device);
    SetRenderThreadGfxDevice(m_Device);
    if (!startThread)
        return m_Device;
    // Set before the thread starts, so that it is in place the first time the reader runs out of
    // commands.
    m_MainStream->SetReaderIdleCallback(&ServeRequestsWhileIdle, this);
    m_Thread = QUORL_NEW(Thread, kMemThread);
    m_Thread->SetName("QuorlGfxDeviceWorker");
    m_Thread->SetTempAllocatorSize(kWorkerTempAllocatorSize);
    // The worker thread takes the context first thing.
    m_Device->ReleaseThreadOwnership();
    m_Thread->Run(&ThreadEntry, this, 0, GetThreadProcessor());
    m_Thread->SetPriority(GetThreadPriority());
    return m_Device;
}

void* GfxDeviceWorker::ThreadEntry(void* self)
{
    GfxDeviceWorker* worker = static_cast<GfxDeviceWorker*>(self);
    worker->m_Device->AcquireThreadOwnership();
    SetRenderThreadId();
    worker->Run();
    return nullptr;
}

void GfxDeviceWorker::Run()
{
    // The Metal device autoreleases framework objects as it works: each command drains its own pool.
    const bool metal = m_Device->GetRenderer() == kGfxRendererMetal;
    // Looked at only between commands, so a command that has begun is finished first.
    while (!m_Quit)
    {
        if (metal)
            RunInAutoreleasePool<GfxDeviceWorker, Playback&>(this, &GfxDeviceWorker::RunCommand, m_WorkerPlayback);
        else
            RunCommand();
    }
}

void GfxDeviceWorker::RunCommand(Playback& playback)
{
    // Serves waiting program requests even when the stream never runs dry. The idle callback
    // covers the other case, a reader with nothing to read.
    if (m_PendingRequests.load(std::memory_order_acquire) != 0)
        CreateQueuedGpuPrograms();
    // Display-list commands change the stream: the space returned is that of the one read from.
    ThreadedRingStream* stream = playback.reader.GetStream();
    const GfxCommandId id = playback.reader.ReadCommand();
    // s_LastCommand is updated only afterwards, so the report can name the command before the one
    // that failed.
    if (!ExecuteCommand(playback, id))
        ReportUnhandledCommand(s_LastCommand.load(std::memory_order_relaxed), int32_t(id));
    s_LastCommand.store(int32_t(id), std::memory_order_relaxed);
    // Every command returns its space: a worker that waits for the rest of a record while holding
    // earlier records' space could leave the client waiting for room it never gets. The stream
    // hands it over in batches, and always before the worker waits for data.
    stream->ReleaseReadDataLater();
}

void GfxDeviceWorker::ReportUnhandledCommand(int32_t lastCommand, int32_t command)
{
    const std::string message = FormatString("Gfx command not handled: %d (Last command: %d)", command, lastCommand);
    PostLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeFatalError);
    StopAfterFatalError();
    // The payload of an unknown record cannot be skipped: nothing after it is read.
    m_Quit = true;
}

void GfxDeviceWorker::StopAfterFatalError()
{
    std::abort();
}

void GfxDeviceWorker::WaitOnCPUFence(uint32_t fence)
{
    // The signed difference keeps the order right when the counter wraps: waiting for 2 with
    // 0xFFFFFFFF completed gives 3, so it waits, while waiting for 5 with 7 completed gives -2 and
    // returns. The loop is needed because a signal may belong to an earlier fence.
    while (static_cast<int32_t>(fence - m_CompletedFence.load(std::memory_order_acquire)) > 0)
        m_FenceSemaphore.WaitForSignal();
}

void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& stats)
{
    std::lock_guard<std::mutex> lock(m_StatsMutex);
    stats.CopyDrawStats(m_StatsSnapshot);
}

void GfxDeviceWorker::QueueGpuProgramRequest(GpuProgramRequest* request)
{
    {
        std::lock_guard<std::mutex> lock(m_RequestMutex);
        m_Requests.push_back(request);
    }
    // Counted after the push, so the count can lag behind the queue. With one request counted and
    // a second just pushed, the worker may take both and bring the count to -1 until this line
    // makes it 0. That is harmless, as an empty queue is checked for.
    m_PendingRequests.fetch_add(1, std::memory_order_acq_rel);
    if (m_Thread != nullptr)
        m_MainStream->PokeReader();
}

bool GfxDeviceWorker::CreateQueuedGpuPrograms()
{
    std::vector<GpuProgramRequest*> requests;
    {
        std::lock_guard<std::mutex> lock(m_RequestMutex);
        // Takes the whole queue under the lock and creates the programs outside it, so other
        // threads can queue more while a slow creation runs.
        requests.swap(m_Requests);
    }
    if (requests.empty())
        return false;
    m_PendingRequests.fetch_sub(int32_t(requests.size()), std::memory_order_acq_rel);
    for (GpuProgramRequest* request : requests)
    {
        request->result = m_Device->CreateGpuProgram(request->programType, request->data.data(), request->data.size(),
                                                     *request->parameters);
        // The result has to be stored before the signal. Afterwards the request belongs to the
        // waiting thread and is not touched again.
        request->done.Signal();
    }
    return true;
}

bool GfxDeviceWorker::ServeRequestsWhileIdle(void* self)
{
    GfxDeviceWorker* worker = static_cast<GfxDeviceWorker*>(self);
    return worker->m_PendingRequests.load(std::memory_order_acquire) != 0 && worker->CreateQueuedGpuPrograms();
}

void GfxDeviceWorker::CompleteFence()
{
    // A separate load and store, so only one thread may complete fences. The release order pairs
    // with the acquire in WaitOnCPUFence: a waiter that sees the new value also sees the work done
    // before it. Storing before signalling lets the woken waiter find its fence complete.
    m_CompletedFence.store(NextCPUFence(m_CompletedFence.load(std::memory_order_relaxed)), std::memory_order_release);
    m_FenceSemaphore.Signal();
}

// Puts the list on top of the playback, where level is the next free slot. The stream reads the
// list's memory in place, so the playback needs a reference of its own; the caller must have taken
// it, and EndDisplayList releases it.
void GfxDeviceWorker::PlayDisplayList(Playback& playback, ThreadedDisplayList* list)
{
    ThreadedRingStream& stream = playback.streams[playback.level];
    stream.CreateOverBuffer(list->GetCommandData(), list->GetCommandSize());
    playback.lists[playback.level] = list;
    ++playback.level;
    playback.reader.SetStream(&stream);
    // Has to match the writer, which puts all blocks inline while recording; otherwise the reader
    // would misread the data blocks.
    playback.reader.SetInlineAllBlocks(true);
}

void GfxDeviceWorker::EndDisplayList(Playback& playback)
{
    --playback.level;
    ThreadedDisplayList* list = playback.lists[playback.level];
    playback.lists[playback.level] = nullptr;
    playback.streams[playback.level].Destroy();
    // Released only after the stream over its memory is destroyed, since this may be the last
    // reference.
    list->Release();
    // From level 2 the reader returns to the outer list in slot 0; from level 1 it returns to the
    // base stream, whose blocks are not all inline.
    playback.reader.SetStream(playback.level > 0 ? &playback.streams[playback.level - 1] : playback.baseStream);
    playback.reader.SetInlineAllBlocks(playback.level > 0);
}

// Plays the list on the calling thread: used while no worker thread replays the ring (the main
// thread owns the device, or the client has no worker thread).
void GfxDeviceWorker::CallDisplayList(ThreadedDisplayList* list)
{
    // Balances the release in EndDisplayList, so the caller's own reference is still there
    // afterwards.
    list->Retain();
    PlayDisplayList(m_CallerPlayback, list);
    // Nested lists raise the level and lower it again, so the loop runs until the outermost list
    // has ended or a quit stops it.
    while (m_CallerPlayback.level > 0 && !m_Quit)
        RunCommand(m_CallerPlayback);
}
