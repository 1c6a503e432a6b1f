/*
 * Streams texture data from files to the graphics device in stages. A submitted request waits in
 * the pending queue, gets a read slot and memory (ring space or bytes of a mapped file), is
 * converted if needed, passes through the ready queue, is uploaded and returns to the pool.
 * Submitting touches only the request pool, the submitted count and the pending queue. The later
 * stages use the slots and the ring without a lock, so they must not run on two threads at once. A
 * handle's ticket, compared with its request's completion count, tells whether that use has ended.
 */
#include "Runtime/GfxDevice/AsyncUploadManager.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/MappedFileReader.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Threads/LockFreeQueue.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Core/Utilities/MonotonicTicks.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
constexpr uint32_t kUploadKind2D = 2;
constexpr uint32_t kUploadKindCube = 4;
constexpr int32_t kWaitTimeSliceMs = 2;
constexpr uint64_t kNanosecondsPerMillisecond = 1000000;
// A mapped file is read in place, never in blocks.
constexpr uint64_t kMappedBlockSize = 1 << 20;

AsyncUploadManager* s_Manager = nullptr;
// Any member may be null: a missing conversion or upload counts as success, and missing extra
// bytes count as zero.
AsyncUploadTextureOps s_Ops;

void InitManager(void*)
{
    CreateAsyncUploadManager();
}

void CleanupManager(void*)
{
    DestroyAsyncUploadManager();
}

InitCleanupRegistration s_ManagerRegistration(&InitManager, &CleanupManager, 0);

// Everything but the completion count, which keeps growing across uses so old tickets stay done.
void ResetForReuse(AsyncUploadRequest& request)
{
    request.textureID = request.secondTextureID = 0;
    request.imageSize = request.faceSize = 0;
    request.imageCount = 1;
    request.width = request.height = 0;
    request.format = request.sourceFormat = kTexFormatNone;
    request.uploadFlags = request.packed = 0;
    request.mipBias = 0.0f;
    request.data = nullptr;
    // The pointers are only cleared here, so ReleaseConverted must already have dropped any
    // references they held.
    request.converted[0] = request.converted[1] = nullptr;
    request.convertedDesc[0] = request.convertedDesc[1] = AsyncUploadImageDesc();
    request.texture = nullptr;
    request.fileOffset = 0;
    request.path.clear();
    request.name.clear();
    request.ringAllocationSize = 0;
    request.conversionFence = JobSetHandle();
    request.conversionStarted = false;
}

void AdvanceCompletionCount(AsyncUploadRequest& request)
{
    uint32_t next = request.completionCount.load(std::memory_order_relaxed) + 1;
    // Zero is skipped on wrap-around: 4294967295 is followed by 1.
    if (next == 0)
        next = 1;
    // Pairs with the acquire load in IsUploadDone: a thread that sees the new count also sees what
    // was written before it.
    request.completionCount.store(next, std::memory_order_release);
}

void ReleaseConverted(AsyncUploadRequest& request)
{
    for (ThreadSharedObject*& image : request.converted)
    {
        if (image != nullptr)
            image->Release();
        image = nullptr;
    }
}

uint32_t RoundUpToFour(uint64_t bytes)
{
    // Adding 3 and clearing the low two bits rounds up: 6006 becomes 6009, then 6008, while 6008
    // stays as it is.
    return uint32_t((bytes + 3) & ~uint64_t(3));
}
}

AsyncUploadManager::AsyncUploadManager() : m_Pending(CreateLockFreeQueue()), m_Ready(CreateLockFreeQueue())
{
    m_PendingNodes.Create(kPooledCount, kMemGfxDevice);
    m_ReadyNodes.Create(kPooledCount, kMemGfxDevice);
    for (int i = 0; i < kPooledCount; ++i)
    {
        m_AllRequests.push_back(std::make_unique<AsyncUploadRequest>());
        m_FreeRequests.push_back(m_AllRequests.back().get());
    }
}

AsyncUploadManager::~AsyncUploadManager()
{
    // Reads still in flight write into the ring and conversions read it: both end first.
    for (ReadSlot& slot : m_Slots)
    {
        if (slot.request != nullptr && GetAsyncReadManager() != nullptr)
            AsyncReadWaitForCompletion(slot.command);
    }
    for (const std::unique_ptr<AsyncUploadRequest>& request : m_AllRequests)
    {
        if (!request->conversionFence.IsEmpty())
            WaitForJobSet(request->conversionFence);
        ReleaseConverted(*request);
    }
    // Popping hands each node back to its pool before the queues and pools are destroyed. The
    // requests themselves are owned by m_AllRequests.
    while (PopQueue(*m_Pending) != nullptr)
        ;
    while (PopQueue(*m_Ready) != nullptr)
        ;
    DestroyLockFreeQueue(m_Pending);
    DestroyLockFreeQueue(m_Ready);
    m_PendingNodes.Destroy();
    m_ReadyNodes.Destroy();
}

AsyncUploadRequest* AsyncUploadManager::AcquireRequest()
{
    ScopedMutexLock lock(m_RequestPoolMutex);
    if (m_FreeRequests.empty())
    {
        // An empty pool grows instead of failing. The new request joins the free list only when it
        // is released, and its address stays fixed while the vector grows, so handles can point at
        // it.
        m_AllRequests.push_back(std::make_unique<AsyncUploadRequest>());
        return m_AllRequests.back().get();
    }
    AsyncUploadRequest* request = m_FreeRequests.back();
    m_FreeRequests.pop_back();
    return request;
}

void AsyncUploadManager::ReleaseRequest(AsyncUploadRequest* request)
{
    // Reset comes before the push, because once the request is in the free list another thread may
    // take and fill it.
    ResetForReuse(*request);
    ScopedMutexLock lock(m_RequestPoolMutex);
    m_FreeRequests.push_back(request);
}

AsyncUploadHandle AsyncUploadManager::SubmitRequest(AsyncUploadRequest* request)
{
    // The ticket is read before the push. Afterwards the request could finish and advance its
    // count, and a ticket read then would belong to the next use and look unfinished.
    AsyncUploadHandle handle{ request, request->completionCount.load(std::memory_order_acquire) };
    // Counted before it is queued, so MaintainRing cannot see all submissions as finished, and
    // zero the counters, while this one is already in the queue.
    m_SubmittedCount.fetch_add(1, std::memory_order_acq_rel);
    PushQueue(*m_Pending, request);
    return handle;
}

bool AsyncUploadManager::IsUploadDone(const AsyncUploadHandle& handle)
{
    // Tests for a difference, not an order, so a ticket of 7 is done at count 8 and still done
    // when the request is reused. Failed loads also advance the count: done does not mean the
    // texture got its data. An empty handle is done.
    return handle.request == nullptr || handle.request->completionCount.load(std::memory_order_acquire) != handle.ticket;
}

void AsyncUploadManager::PushQueue(LockFreeQueue& queue, AsyncUploadRequest* request)
{
    // Nodes must return to the pool they came from; PopQueue makes the same choice by queue
    // address.
    LockFreeNodePool& pool = &queue == m_Pending ? m_PendingNodes : m_ReadyNodes;
    LockFreeQueueNode* node = pool.Take();
    node->payload[0] = reinterpret_cast<uint64_t>(request);
    queue.Enqueue(node);
}

AsyncUploadRequest* AsyncUploadManager::PopQueue(LockFreeQueue& queue)
{
    LockFreeQueueNode* node = queue.Dequeue();
    if (node == nullptr)
        return nullptr;
    auto* request = reinterpret_cast<AsyncUploadRequest*>(node->payload[0]);
    (&queue == m_Pending ? m_PendingNodes : m_ReadyNodes).Give(node);
    return request;
}

void AsyncUploadManager::ProcessUploads(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB)
{
    // A run that must repeat finishes every submitted upload at this point of the frame, however
    // long the file thread takes.
    if (IsDeterministicRun())
        FinishSubmittedUploads(device, bufferSizeMB);
    else
        ProcessUploadStep(device, timeSliceMs, bufferSizeMB);
}

void AsyncUploadManager::FinishSubmittedUploads(GfxDevice& device, int32_t bufferSizeMB)
{
    while (m_CompletedCount != m_SubmittedCount.load(std::memory_order_acquire))
        StepWaitingForReads(device, bufferSizeMB);
}

void AsyncUploadManager::StepWaitingForReads(GfxDevice& device, int32_t bufferSizeMB)
{
    const uint32_t completed = m_CompletedCount;
    ProcessUploadStep(device, kWaitTimeSliceMs, bufferSizeMB);
    // Nothing finished: the reads are still on the file thread, which this loop would only slow
    // down by taking its lock again at once.
    if (completed == m_CompletedCount)
        std::this_thread::yield();
}

void AsyncUploadManager::ProcessUploadStep(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB)
{
    const uint64_t startTicks = GetMonotonicTicks();
    // The order matters: collecting empties read slots and uploading frees ring space, so the
    // reads issued last can use both. The ring is checked in between because it may be replaced
    // only when no issued request is unfinished, and must exist before reads are issued.
    CollectFinishedReads();
    UploadReadyRequests(device, startTicks, timeSliceMs);
    MaintainRing(bufferSizeMB);
    IssueReads();
}

void AsyncUploadManager::WaitForUpload(GfxDevice& device, const AsyncUploadHandle& handle, int32_t bufferSizeMB)
{
    while (!IsUploadDone(handle))
        StepWaitingForReads(device, bufferSizeMB);
}

void AsyncUploadManager::CollectFinishedReads()
{
    AsyncReadManager* reader = GetAsyncReadManager();
    for (int examined = 0; examined < kReadSlotCount; ++examined)
    {
        ReadSlot& slot = m_Slots[m_CompletionIndex];
        if (slot.request == nullptr || reader == nullptr)
            return;
        const int32_t status = reader->GetStatus(slot.command);
        // Slots are collected strictly in issue order. If slot 0 is still reading and slot 1 is
        // done, slot 1 waits, which keeps the ready queue in the order of issue.
        if (status == AsyncReadCommand::kInProgress)
            return;
        if (status == AsyncReadCommand::kDone)
        {
            // An unfinished conversion keeps its slot, and the next step asks again.
            if (slot.request->NeedsConversion() && !StartOrFinishConversion(*slot.request))
                return;
            PushQueue(*m_Ready, slot.request);
            slot.request = nullptr;
        }
        else if (status == AsyncReadCommand::kFailed)
            FailRead(slot);
        m_CompletionIndex = (m_CompletionIndex + 1) % kReadSlotCount;
    }
}

bool AsyncUploadManager::StartOrFinishConversion(AsyncUploadRequest& request)
{
    // Called once per step until it returns true; the flag makes sure the conversion starts only
    // once.
    if (!request.conversionStarted)
    {
        request.conversionStarted = true;
        if (s_Ops.convert == nullptr)
            return true;
        // Without worker threads the conversion runs right here, and the fence stays empty, which
        // the return below takes as complete.
        if (GetWorkerThreadCount() > 0)
            SubmitJob(request.conversionFence, [](void* data) { s_Ops.convert(*static_cast<AsyncUploadRequest*>(data)); }, &request);
        else
            s_Ops.convert(request);
    }
    return request.conversionFence.IsEmpty() || IsJobSetComplete(request.conversionFence);
}

void AsyncUploadManager::FailRead(ReadSlot& slot)
{
    AsyncUploadRequest& request = *slot.request;
    // The slot lets go of the request first, since Finish puts it back in the pool where it can be
    // reused at once.
    slot.request = nullptr;
    if (!request.conversionFence.IsEmpty())
        WaitForJobSet(request.conversionFence);
    PrintFailedLoad(request);
    Finish(request);
}

void AsyncUploadManager::PrintFailedLoad(const AsyncUploadRequest& request)
{
    PrintConsole("async texture load: failed to load %s from %s\n", request.name.c_str(), request.path.c_str());
}

void AsyncUploadManager::UploadReadyRequests(GfxDevice& device, uint64_t startTicks, int32_t timeSliceMs)
{
    // The limit is in nanoseconds: 2 ms gives 2000000. It is checked before each request, so the
    // last upload may run past it, and a slice of zero or less uploads nothing.
    const uint64_t sliceTicks = uint64_t(std::max(timeSliceMs, 0)) * kNanosecondsPerMillisecond;
    while (MachAbsoluteToNanoseconds(GetMonotonicTicks() - startTicks) < sliceTicks)
    {
        AsyncUploadRequest* request = PopQueue(*m_Ready);
        if (request == nullptr)
            return;
        if (!request->conversionFence.IsEmpty())
            WaitForJobSet(request->conversionFence);
        // A failed upload is only reported. The request still goes through Finish, or its waiters
        // would loop forever and its ring space would stay taken.
        if (!UploadRequest(device, *request))
            ErrorString("AsyncResourceUpload failed.");
        if (!ConfirmBytesInPlace(*request))
            PrintFailedLoad(*request);
        ReleaseConverted(*request);
        if (!request->name.empty())
            device.SetTextureName(request->textureID, request->name.c_str());
        Finish(*request);
    }
}

bool AsyncUploadManager::UploadRequest(GfxDevice& device, AsyncUploadRequest& request)
{
    switch (request.GetDimension())
    {
    case kUploadKind2D:
        return s_Ops.upload2D == nullptr || s_Ops.upload2D(device, request);
    case kUploadKindCube:
        return s_Ops.uploadCube == nullptr || s_Ops.uploadCube(device, request);
    default:
        return true;
    }
}

void AsyncUploadManager::Finish(AsyncUploadRequest& request)
{
    // A size of zero means the data was not taken from the ring, so there is nothing to give back.
    if (request.ringAllocationSize != 0 && m_Ring)
        m_Ring->Free(request.data, request.ringAllocationSize);
    ++m_CompletedCount;
    // Before the request goes back to the pool: a submission of its next use takes the count
    // of that moment as its ticket.
    AdvanceCompletionCount(request);
    ReleaseRequest(&request);
}

void AsyncUploadManager::MaintainRing(int32_t bufferSizeMB)
{
    // Equal counts mean that no issued request still points into the ring or a mapped file, so
    // both may be dropped.
    if (m_IssuedCount != m_CompletedCount)
        return;
    uint32_t issued = m_IssuedCount;
    // Succeeds only if nothing submitted is still waiting to be issued; then the memory goes and
    // the counts restart from zero. A submission arriving meanwhile changes the count, the
    // exchange fails and the counts are kept.
    if (m_SubmittedCount.compare_exchange_strong(issued, 0, std::memory_order_acq_rel))
    {
        m_Ring.reset();
        m_MappedFiles.clear();
        m_IssuedCount = m_CompletedCount = 0;
        return;
    }
    // With a 4 MB setting and a largest request of 5000000 bytes, the wanted size is 5000000 and
    // the ring is made 8388608 bytes, the next power of two.
    m_WantedSize = std::max({ uint32_t(std::max(bufferSizeMB, 0)) << 20, m_LargestRequest, 1u });
    if (m_Ring && m_Ring->GetSize() >= m_WantedSize)
        return;
    m_Ring.reset();
    m_Ring = std::make_unique<AsyncUploadRingBuffer>(std::bit_ceil(m_WantedSize));
    m_PeakSize = std::max(m_PeakSize, m_Ring->GetSize());
}

void AsyncUploadManager::IssueReads()
{
    if (!m_Ring)
        return;
    for (;;)
    {
        // The request that found no slot or memory last time goes first, so requests are issued in
        // the order they were queued.
        AsyncUploadRequest* request = m_Deferred != nullptr ? m_Deferred : PopQueue(*m_Pending);
        m_Deferred = nullptr;
        if (request == nullptr)
            return;
        if (!IssueRead(*request))
        {
            m_Deferred = request;
            return;
        }
    }
}

uint32_t AsyncUploadManager::RequestBytes(const AsyncUploadRequest& request) const
{
    const uint64_t extra = s_Ops.extraBytes != nullptr ? s_Ops.extraBytes(request.format) : 0;
    return RoundUpToFour(request.imageSize * uint64_t(request.imageCount) + extra);
}

bool AsyncUploadManager::IssueRead(AsyncUploadRequest& request)
{
    ReadSlot& slot = m_Slots[m_IssueIndex];
    // The slots form a circle, so an occupied one here means that all are in use.
    if (slot.request != nullptr)
        return false;
    const uint32_t bytes = RequestBytes(request);
    request.data = BytesInPlace(request, bytes);
    request.ringAllocationSize = 0;
    if (request.data == nullptr)
    {
        // Remembers a request the current ring is too small for. The request is deferred, and once
        // the issued ones have finished, MaintainRing builds a larger ring from this size.
        if (bytes >= m_Ring->GetSize())
            m_LargestRequest = std::max(m_LargestRequest, bytes);
        request.data = m_Ring->Allocate(bytes);
        if (request.data == nullptr)
            return false;
        request.ringAllocationSize = bytes;
    }
    slot.request = &request;
    slot.command.path = request.path;
    slot.command.buffer = request.data;
    // Only the image bytes are read; the extra and rounding bytes of the allocation are not part
    // of the read.
    slot.command.size = request.imageSize * uint64_t(request.imageCount);
    slot.command.offset = request.fileOffset;
    slot.command.owner = &request;
    slot.command.kind = AsyncReadCommand::kRead;
    // Counted only once slot and memory are secured. A deferred request must not count, or the
    // issued and completed counts would never meet and the ring could not be replaced.
    ++m_IssuedCount;
    m_IssueIndex = (m_IssueIndex + 1) % kReadSlotCount;
    // Read in place: done at once, collected in its turn as a read would be.
    if (request.ringAllocationSize == 0)
        slot.command.status.store(AsyncReadCommand::kDone, std::memory_order_release);
    else if (GetAsyncReadManager() != nullptr)
        AsyncReadRequest(slot.command);
    else
        slot.command.status = AsyncReadCommand::kFailed;
    return true;
}

uint8_t* AsyncUploadManager::BytesInPlace(const AsyncUploadRequest& request, uint32_t bytes)
{
    if (!m_ReadsInPlace)
        return nullptr;
    // A failed mapping is remembered too, as a null entry, so the file is not tried again for each
    // request until MaintainRing clears the map.
    auto [at, isNew] = m_MappedFiles.try_emplace(request.path);
    if (isNew)
        at->second = MappedFileReader::Map(request.path, kMappedBlockSize);
    // Testing the offset first keeps the subtraction from wrapping. In a file of 1000 bytes,
    // offset 900 leaves 100, so a request for 120 returns null and is read through the ring
    // instead.
    const MappedFileReader* file = at->second.get();
    // The ring's spare bytes past the images must lie inside the file too.
    if (file == nullptr || request.fileOffset > file->GetFileLength() || bytes > file->GetFileLength() - request.fileOffset)
        return nullptr;
    return const_cast<uint8_t*>(file->GetBytesInPlace()) + request.fileOffset;
}

bool AsyncUploadManager::ConfirmBytesInPlace(const AsyncUploadRequest& request)
{
    if (request.ringAllocationSize != 0)
        return true;
    const auto found = m_MappedFiles.find(request.path);
    return found == m_MappedFiles.end() || found->second == nullptr || found->second->ConfirmBytesInPlace();
}

void SetAsyncUploadTextureOps(const AsyncUploadTextureOps& ops)
{
    // A conversion job looks up its function here when it runs, so the operations must not be
    // replaced while conversions are in flight.
    s_Ops = ops;
}

const AsyncUploadTextureOps& GetAsyncUploadTextureOps()
{
    return s_Ops;
}

AsyncUploadManager* GetAsyncUploadManager()
{
    return s_Manager;
}

void CreateAsyncUploadManager()
{
    if (s_Manager == nullptr)
        s_Manager = QUORL_NEW(AsyncUploadManager, kMemDefault);
}

void DestroyAsyncUploadManager()
{
    // Handles point at requests the manager owns, so none may be queried after this.
    QUORL_DELETE(s_Manager, kMemDefault);
    s_Manager = nullptr;
}
