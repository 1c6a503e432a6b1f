// The asynchronous command slots of the base device: fill jobs write straight into mapped GPU
// memory; the draw code waits for a command by id just before it needs the data, which ends the
// writes.
#include <algorithm>
#include <numeric>

#include "Runtime/Core/Hash/VersionedIdPool.h"
#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// Jobs queued before a batch of buffer fills is handed to the job system.
constexpr int32_t kFillJobsPerKick = 64;
constexpr size_t kInitialFillSlots = 128;

// Rounds up by integer division, so 36 with a multiple of 16 gives 48, and 48 stays 48. A multiple
// of zero returns the value unchanged, which keeps a command without a vertex stride from dividing
// by zero.
uint32_t RoundUpToMultiple(uint32_t value, uint32_t multiple)
{
    return multiple == 0 ? value : (value + multiple - 1) / multiple * multiple;
}
}

VersionedIdPool& GetAsyncFillCommandIds()
{
    static VersionedIdPool pool(kMemGfxDevice);
    return pool;
}

// Keeps each id at most once, because WaitOnAsyncCommand erases a single entry and a duplicate
// would still count as pending afterwards.
void GfxDevice::NoteAsyncCommandPending(uint32_t commandId)
{
    if (std::find(m_PendingAsyncCommands.begin(), m_PendingAsyncCommands.end(), commandId) == m_PendingAsyncCommands.end())
        m_PendingAsyncCommands.push_back(commandId);
}

// Records the buffer and size in the slot only when the mapping succeeds, so FinishAsyncFillSlot
// ends just the writes that were begun. On a null buffer or a failed mapping the slot fields keep
// their values and the result is null.
void* GfxDevice::BeginFillWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size, GfxBuffer*& slotBuffer, uint32_t& slotBytes)
{
    if (buffer == nullptr)
        return nullptr;
    void* mapped = BeginBufferWrite(buffer, offset, size);
    if (mapped != nullptr)
    {
        slotBuffer = buffer;
        slotBytes = size;
    }
    return mapped;
}

void GfxDevice::ExecuteAsync(AsyncFillJobFunction jobFunction, AsyncFillCommand* commands, int32_t count)
{
    JobBatchDispatcher dispatcher(0, kFillJobsPerKick);
    // Taking the larger of the two values makes room for 128 slots up front and never requests
    // less than the present capacity.
    m_AsyncFills.slots.reserve(std::max(m_AsyncFills.slots.capacity(), kInitialFillSlots));
    for (int32_t i = 0; i < count; ++i)
    {
        AsyncFillCommand& command = commands[i];
        AsyncFillSlot& slot = m_AsyncFills.SlotFor(command.id);
        AsyncFillOutput& output = *command.output;
        output = AsyncFillOutput {};
        output.vertexData = BeginFillWrite(command.vertexBuffer, command.vertexOffset, command.vertexSize, slot.vertexBuffer,
                                           slot.vertexBytes);
        // The size depends on the buffer being present, not on the mapping, so a nonzero size can
        // accompany a null data pointer.
        output.vertexSize = command.vertexBuffer != nullptr ? command.vertexSize : 0;
        output.indexData = BeginFillWrite(command.indexBuffer, command.indexOffset, command.indexSize, slot.indexBuffer,
                                          slot.indexBytes);
        output.indexSize = command.indexBuffer != nullptr ? command.indexSize : 0;
        // The output must be complete by this point, since the job receives its address and may
        // start before the loop ends.
        dispatcher.ScheduleJob(slot.fence, jobFunction, command.output, command.dependency);
        NoteAsyncCommandPending(command.id);
    }
    dispatcher.Kick();
}

// Places all commands in one shared chunk and submits them as one batch. The first command's slot
// holds the fence and the counts, and only its id becomes pending, so a wait has to use
// commands[0].id.
void GfxDevice::ExecuteAsyncDynamic(AsyncFillJobFunction jobFunction, AsyncFillCommand* commands, int32_t count,
                                    GfxPrimitiveType topology, DynamicVBOChunkHandle& chunk)
{
    // Reset ahead of the early return, so a caller passing no commands gets an empty handle.
    chunk = DynamicVBOChunkHandle {};
    if (count <= 0)
        return;
    // Every command's vertices start at a multiple of its own stride inside one area whose
    // stride is a multiple of all of them.
    uint32_t commonStride = 1;
    // Strides of 12 and 16 give a common stride of 48. Zero strides are skipped because their
    // least common multiple would be zero, and the vertex count below divides by it.
    for (int32_t i = 0; i < count; ++i)
        if (commands[i].vertexStride != 0)
            commonStride = std::lcm(commonStride, commands[i].vertexStride);
    dynamic_array<uint32_t> vertexOffsets(size_t(count), 0u, kMemTempAlloc);
    uint32_t bytes = 0;
    uint32_t indexCount = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // Three vertices of stride 12 end at byte 36, so a following command of stride 16 starts
        // at 48; two vertices there bring the total to 80 bytes.
        bytes = RoundUpToMultiple(bytes, commands[i].vertexStride);
        vertexOffsets[i] = bytes;
        bytes += commands[i].vertexCount * commands[i].vertexStride;
        indexCount += commands[i].indexCount;
    }
    // Counts units of the common stride, not the commands' own vertices: 80 bytes at stride 48
    // round up to 2.
    const uint32_t vertexCount = (bytes + commonStride - 1) / commonStride;
    if (vertexCount != 0 || indexCount != 0)
        GetDynamicVBO().BeginChunk(commonStride, vertexCount, indexCount, topology, chunk);
    m_AsyncFills.currentChunk = chunk;

    AsyncFillSlot& slot = m_AsyncFills.SlotFor(commands[0].id);
    if (chunk.vertexData != nullptr || chunk.indexData != nullptr)
    {
        // Nonzero counts are what tells FinishAsyncFillSlot that this slot has a chunk to end.
        slot.dynamicVertexCount = vertexCount;
        slot.dynamicIndexCount = indexCount;
    }
    dynamic_array<JobBatchEntry> jobs(kMemTempAlloc);
    jobs.reserve(size_t(count));
    uint32_t indicesBefore = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const AsyncFillCommand& command = commands[i];
        AsyncFillOutput& output = *command.output;
        output.vertexData = command.vertexCount != 0 && chunk.vertexData != nullptr
                                ? static_cast<uint8_t*>(chunk.vertexData) + vertexOffsets[i]
                                : nullptr;
        output.indexData = command.indexCount != 0 && chunk.indexData != nullptr ? chunk.indexData + indicesBefore : nullptr;
        // Here the sizes are vertex and index counts, whereas ExecuteAsync passes on the sizes it
        // mapped the buffers with, so a job function must suit the path that runs it.
        output.vertexSize = command.vertexCount;
        output.indexSize = command.indexCount;
        indicesBefore += command.indexCount;
        jobs.push_back(JobBatchEntry { jobFunction, command.output });
    }
    SubmitJobBatchNoDependency(slot.fence, jobs.data(), count);
    NoteAsyncCommandPending(commands[0].id);
}

// An id that is not pending returns at once, so waiting twice is harmless. The low bits of the id,
// selected by the mask, give the slot index.
void GfxDevice::WaitOnAsyncCommand(uint32_t commandId)
{
    uint32_t* found = std::find(m_PendingAsyncCommands.begin(), m_PendingAsyncCommands.end(), commandId);
    if (found == m_PendingAsyncCommands.end())
        return;
    m_PendingAsyncCommands.erase(found);
    FinishAsyncFillSlot(commandId & kAsyncFillSlotMask);
}

void GfxDevice::WaitOnAllAsyncCommands()
{
    // Visits every slot instead of the pending list; slots with nothing left to end return early.
    for (size_t index = 0; index < m_AsyncFills.slots.size(); ++index)
        FinishAsyncFillSlot(uint32_t(index));
    m_PendingAsyncCommands.clear();
}

void GfxDevice::FinishAsyncFillSlot(uint32_t index)
{
    if (index >= m_AsyncFills.slots.size())
        return;
    AsyncFillSlot& slot = m_AsyncFills.slots[index];
    const bool hasBuffers = slot.vertexBuffer != nullptr || slot.indexBuffer != nullptr;
    const bool hasDynamicCounts = slot.dynamicVertexCount != 0 || slot.dynamicIndexCount != 0;
    if (!hasBuffers && !hasDynamicCounts)
        return;
    // The jobs write into the mapped memory, so they must finish before the write or chunk is
    // ended below.
    if (!slot.fence.IsEmpty())
        WaitForJobSet(slot.fence);
    if (hasBuffers)
    {
        if (slot.vertexBuffer != nullptr)
            EndBufferWrite(slot.vertexBuffer, slot.vertexBytes);
        if (slot.indexBuffer != nullptr)
            EndBufferWrite(slot.indexBuffer, slot.indexBytes);
        // Clearing the pointers keeps a later call for this slot from ending the same writes
        // again.
        slot.vertexBuffer = nullptr;
        slot.indexBuffer = nullptr;
        return;
    }
    DynamicVBOChunkHandle& chunk = m_AsyncFills.currentChunk;
    if (m_DynamicVBO != nullptr && m_DynamicVBO->IsHandleValid(chunk))
    {
        m_DynamicVBO->EndChunk(chunk, slot.dynamicVertexCount, slot.dynamicIndexCount);
        chunk = DynamicVBOChunkHandle {};
    }
    slot.dynamicVertexCount = 0;
    slot.dynamicIndexCount = 0;
}

void GfxDevice::CompleteDeferredJobFences()
{
    for (JobSetHandle& fence : m_DeferredJobFences)
    {
        if (!fence.IsEmpty())
            WaitForJobSet(fence);
    }
    m_DeferredJobFences.clear_dealloc();
}

// Runs the jobs one after another on the calling thread, once the optional fence has finished, so
// all of them are complete on return. The device is set first because the job function may use it.
void GfxDevice::ExecuteAsyncRenderJobs(int32_t count, AsyncRenderJobFunction jobFunction, AsyncRenderJob** jobs, void* userData,
                                       JobSetHandle* fence)
{
    if (fence != nullptr && !fence->IsEmpty())
        WaitForJobSet(*fence);
    for (int32_t i = 0; i < count; ++i)
    {
        AsyncRenderJob* job = jobs[i];
        job->device = this;
        jobFunction(job, userData);
        job->Complete();
    }
}
