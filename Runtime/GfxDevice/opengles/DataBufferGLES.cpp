/*
 * Wraps GL buffer objects and recycles them through a pool. A buffer gets its GL storage when
 * first written, mapped or reserved; RecordUse stamps it with the frame that reads it, and Release
 * returns it to the pool, which holds it as pending until that frame is completed. AdvanceFrame
 * drives this at each frame's end: it learns how far the GPU has come, moves finished buffers to
 * the free lists and at times trims those.
 */
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"

namespace
{
// Indexed by data usage, so the order is fixed: 0 to 2 serve vertex buffers, 4 to 6 index buffers
// and 8 uniform buffers.
constexpr uint32_t kGlUsageHints[kDataBufferUsageCount] = {
    GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_STREAM_DRAW, GL_STATIC_COPY, GL_STATIC_DRAW, GL_DYNAMIC_DRAW,
    GL_STREAM_DRAW, GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW};

bool IsVertexUsage(int32_t usage)
{
    return usage >= 0 && usage <= 2;
}

bool IsIndexUsage(int32_t usage)
{
    return usage >= 4 && usage <= 6;
}

DataBufferPool* s_Pool = nullptr;
} // namespace

DataBufferGLES::DataBufferGLES(DataBufferPool& pool, int32_t size, int32_t usage, bool clear)
    : m_Pool(pool), m_Capacity(size), m_Usage(usage)
{
    const bool valid = usage >= 0 && usage < kDataBufferUsageCount;
    // An invalid usage still gives a working buffer, but ReleaseBuffer deletes it at once instead
    // of recycling it.
    if (!valid)
        PrintConsole("ERROR: Invalid DataBufferGLES usage: %d\n", usage);
    m_GlUsage = valid ? kGlUsageHints[usage] : GL_DYNAMIC_DRAW;
    if (clear)
        ClearContents();
}

DataBufferGLES::~DataBufferGLES()
{
    // Without a name there is no GL object to delete; ForgetName relies on this when the context
    // is gone.
    if (m_Name == 0 || CurrentGlApi == nullptr)
        return;
    GlApi& api = *CurrentGlApi;
    // GL forgets a deleted buffer's bindings; the state cache must too.
    for (int target = 0; target < kGlCachedBufferTargets; ++target)
        if (api.State().buffers[target] == m_Name)
            api.BindBuffer(static_cast<GlBufferTarget>(target), 0);
    api.glDeleteBuffers(1, &m_Name);
    m_Name = 0;
}

GlBufferTarget DataBufferGLES::UploadTarget() const
{
    const GlesCaps& gles = GetDeviceCapabilities().gles;
    if (IsIndexUsage(m_Usage))
        return kGlBufferElementArray;
    if (gles.bindBuffersToUsageTarget && IsVertexUsage(m_Usage))
        return kGlBufferArray;
    // The copy-write target is preferred because binding to it leaves the vertex and index
    // bindings of draws alone.
    return gles.hasCopyBuffer ? kGlBufferCopyWrite : kGlBufferArray;
}

void DataBufferGLES::Allocate(int32_t size, const void* data)
{
    GlApi& api = *CurrentGlApi;
    if (m_Name == 0)
        api.glGenBuffers(1, &m_Name);
    const GlBufferTarget target = UploadTarget();
    api.BindBuffer(target, m_Name);
    api.glBufferData(api.Translation().bufferTargets[target], size, data, m_GlUsage);
    m_Capacity = size;
    m_AllocationFrame = m_Pool.GetFrame();
    m_StorageAllocated = true;
}

void DataBufferGLES::Reserve(int32_t size)
{
    if (!m_StorageAllocated || m_Capacity < size)
        Allocate(size, nullptr);
}

void DataBufferGLES::Upload(int32_t offset, int32_t size, const void* data)
{
    m_LastWriteFrame = m_Pool.GetFrame();
    if (!m_StorageAllocated)
    {
        // A first upload that fills the buffer goes straight into glBufferData; a partial one
        // needs the full storage first, as glBufferSubData cannot create it.
        if (offset == 0 && size == m_Capacity)
        {
            Allocate(size, data);
            return;
        }
        Allocate(m_Capacity, nullptr);
    }
    if (data == nullptr)
        return;
    GlApi& api = *CurrentGlApi;
    const GlBufferTarget target = UploadTarget();
    api.BindBuffer(target, m_Name);
    api.glBufferSubData(api.Translation().bufferTargets[target], offset, size, data);
}

void DataBufferGLES::ClearContents()
{
    const std::vector<uint8_t> zeros(static_cast<size_t>(std::max(m_Capacity, 0)), 0);
    Allocate(m_Capacity, zeros.data());
}

void* DataBufferGLES::Map(int32_t offset, int32_t length, uint32_t access)
{
    if (!m_StorageAllocated)
        Allocate(m_Capacity, nullptr);
    GlApi& api = *CurrentGlApi;
    const GlBufferTarget target = UploadTarget();
    api.BindBuffer(target, m_Name);
    // Kept for Unmap, which is not told the access bits and must not count a read as a write.
    m_MappedReadOnly = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return api.glMapBufferRange(api.Translation().bufferTargets[target], offset, length, access);
}

void DataBufferGLES::FlushMapped(int32_t offset, int32_t length)
{
    if (!GetDeviceCapabilities().gles.hasMapBufferRange)
        return;
    GlApi& api = *CurrentGlApi;
    const GlBufferTarget target = UploadTarget();
    api.BindBuffer(target, m_Name);
    api.glFlushMappedBufferRange(api.Translation().bufferTargets[target], offset, length);
}

void DataBufferGLES::Unmap()
{
    GlApi& api = *CurrentGlApi;
    const GlBufferTarget target = UploadTarget();
    api.BindBuffer(target, m_Name);
    api.glUnmapBuffer(api.Translation().bufferTargets[target]);
    if (!m_MappedReadOnly)
        MarkWritten();
}

void DataBufferGLES::MarkWritten()
{
    m_LastWriteFrame = m_Pool.GetFrame();
}

void DataBufferGLES::RecordUse()
{
    m_LastUseFrame = m_Pool.GetFrame();
}

bool DataBufferGLES::IsInUseByGpu() const
{
    // In use means stamped with a frame the GPU has not finished. With frame 10 running and 7
    // completed, a last use of 8 is busy and one of 7 is free; a fresh buffer's 0 is never above
    // the completed frame.
    return m_Pool.GetLastCompletedFrame() < m_LastUseFrame && m_LastUseFrame <= m_Pool.GetFrame();
}

void DataBufferGLES::Release()
{
    m_Pool.ReleaseBuffer(this);
}

DataBufferPool::~DataBufferPool()
{
    DeleteAll();
}

DataBufferGLES* DataBufferPool::AcquireBuffer(int32_t size, int32_t usage, bool clear)
{
    if (usage >= 0 && usage < kDataBufferUsageCount)
    {
        auto& free = m_Free[usage];
        // lower_bound finds the smallest capacity that fits. A request for 1000 bytes takes a free
        // buffer of 1400, but not one of 1500; then a new one is made.
        const auto found = free.lower_bound(size);
        // Reuse only a buffer that wastes less than half the request; 64-bit, as sizes reach gigabytes.
        if (found != free.end() && int64_t(found->first) < int64_t(size) * 3 / 2)
        {
            DataBufferGLES* buffer = found->second;
            free.erase(found);
            if (clear)
                buffer->Allocate(buffer->GetCapacity(), std::vector<uint8_t>(size_t(buffer->GetCapacity()), 0).data());
            return buffer;
        }
    }
    return QUORL_NEW(DataBufferGLES, kMemGfxDevice, *this, size, usage, clear);
}

void DataBufferPool::ReleaseBuffer(DataBufferGLES* buffer)
{
    if (buffer->GetUsage() < 0 || buffer->GetUsage() >= kDataBufferUsageCount)
    {
        QUORL_DELETE(buffer, kMemGfxDevice);
        return;
    }
    if (buffer->IsInUseByGpu())
        m_Pending.push_back(buffer);
    else
        m_Free[buffer->GetUsage()].emplace(buffer->GetCapacity(), buffer);
}

// The frames the CPU may run ahead of the GPU, as a swap chain would allow: off screen nothing
// presents, so without this wait a software rasteriser's threads could fall any number of frames
// behind, the draws queued for them holding their memory, and the buffers released meanwhile
// staying pending (one run of a session peaked at twice the memory of another).
constexpr size_t kFramesAhead = 3;
// One second, the longest this wait may block a frame's end; a fence still unsignalled then stays
// queued for the next frame's end.
constexpr uint64_t kFrameWaitNanoseconds = 1000000000;

void DataBufferPool::RetireSignalledFences()
{
    GlApi& api = *CurrentGlApi;
    // With the fences of frames 4, 5 and 6 queued, the end of frame 7 waits for that of 4. The
    // flush bit makes sure the fence is sent to the GPU, or it might not signal during the wait.
    if (m_Fences.size() >= kFramesAhead)
        api.glClientWaitSync(static_cast<GLsync>(m_Fences.front().sync), GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    size_t retired = 0;
    for (; retired < m_Fences.size(); ++retired)
    {
        GLsync sync = static_cast<GLsync>(m_Fences[retired].sync);
        // Fences signal in the order they were made, so the first unsignalled one ends the search;
        // a timeout of 0 only polls.
        if (api.glClientWaitSync(sync, 0, 0) != GL_ALREADY_SIGNALED)
            break;
        m_LastCompletedFrame = m_Fences[retired].frame;
        api.glDeleteSync(sync);
    }
    m_Fences.erase(m_Fences.begin(), m_Fences.begin() + static_cast<std::ptrdiff_t>(retired));
    // Made before AdvanceFrame raises m_Frame, so it covers the commands of the frame now ending.
    m_Fences.push_back(Fence{api.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), m_Frame});
}

void DataBufferPool::AdvanceFrame()
{
    // Without fences a frame counts as completed four frame ends later: the counters start at 4
    // and 0 and then rise together.
    if (GetDeviceCapabilities().gles.hasFenceSync && CurrentGlApi != nullptr)
        RetireSignalledFences();
    else
        ++m_LastCompletedFrame;
    ++m_Frame;
    for (size_t index = 0; index < m_Pending.size();)
    {
        DataBufferGLES* buffer = m_Pending[index];
        if (buffer->IsInUseByGpu())
        {
            ++index;
            continue;
        }
        m_Free[buffer->GetUsage()].emplace(buffer->GetCapacity(), buffer);
        // The last entry fills the gap, so index stays put to test the one moved in.
        m_Pending[index] = m_Pending.back();
        m_Pending.pop_back();
    }
    if (m_Frame % 10 == 0)
        Trim();
}

// Large idle buffers go after as few as 9 frames, small ones after 59.
void DataBufferPool::Trim()
{
    for (auto& free : m_Free)
        for (auto entry = free.begin(); entry != free.end();)
        {
            DataBufferGLES* buffer = entry->second;
            const float idleFrames = static_cast<float>(m_Frame - buffer->GetLastUseFrame());
            // Every 6000 bytes weigh as much as one idle frame, up to 50: a buffer of 60000 bytes
            // goes after about 49 frames, one of 300000 or more after 9. Trim runs only on every
            // tenth frame, so it may stay a little longer.
            const float sizeWeight = std::min(static_cast<float>(buffer->GetCapacity()) * 0.00016666666f, 50.0f);
            if (idleFrames + sizeWeight >= 59.0f && !buffer->IsInUseByGpu())
            {
                QUORL_DELETE(buffer, kMemGfxDevice);
                entry = free.erase(entry);
            }
            else
                ++entry;
        }
}

size_t DataBufferPool::GetFreeCount() const
{
    size_t count = 0;
    for (const auto& free : m_Free)
        count += free.size();
    return count;
}

void DataBufferPool::DeleteAll()
{
    for (auto& free : m_Free)
    {
        for (auto& [capacity, buffer] : free)
            QUORL_DELETE(buffer, kMemGfxDevice);
        free.clear();
    }
    for (DataBufferGLES* buffer : m_Pending)
        QUORL_DELETE(buffer, kMemGfxDevice);
    m_Pending.clear();
    if (CurrentGlApi != nullptr)
        for (const Fence& fence : m_Fences)
            CurrentGlApi->glDeleteSync(static_cast<GLsync>(fence.sync));
    m_Fences.clear();
}

void DataBufferPool::ForgetAll()
{
    for (auto& free : m_Free)
        for (auto& [capacity, buffer] : free)
            buffer->ForgetName();
    for (DataBufferGLES* buffer : m_Pending)
        buffer->ForgetName();
    // Dropped before DeleteAll runs, which would otherwise pass the lost context's fences to
    // glDeleteSync.
    m_Fences.clear();
    DeleteAll();
}

DataBufferPool& GetBufferPool()
{
    if (s_Pool == nullptr)
        s_Pool = QUORL_NEW(DataBufferPool, kMemGfxDevice);
    return *s_Pool;
}

// Buffers keep a reference to their pool, so holders must release theirs first, as the device's
// destructor does by clearing its constant buffers before this call.
void DestroyBufferPool()
{
    QUORL_DELETE(s_Pool, kMemGfxDevice);
    s_Pool = nullptr;
}
