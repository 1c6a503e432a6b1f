/*
 * Gives each write of a vertex or index buffer storage that no unfinished frame reads. Update and
 * BeginWrite both go through PrepareWritableCopy, which picks the copy, and then write to
 * Current().
 */
#include "Runtime/GfxDevice/metal/BufferMetal.h"

#include <cstring>

#include "Platform/Metal/MTLDevice.h"

void BufferMetal::PrepareWritableCopy(MTLDevice& device, int32_t frameNumber, int32_t lastCompletedFrame)
{
    // Only the first write of a frame moves on to the next copy; m_CopyFrame makes later writes of
    // that frame stay on it.
    if (m_Dynamic && m_CopyFrame != frameNumber)
    {
        m_CurrentCopy = (m_CurrentCopy + 1) % kCopyCount;
        m_CopyFrame = frameNumber;
    }
    Copy& copy = m_Copies[size_t(m_CurrentCopy)];
    const uint32_t size = GetBufferSize();
    if (!copy.buffer || copy.buffer->length() != size)
        copy.buffer = MTLRef<MTLBuffer>::Adopt(device.newBufferWithLength(size, MTLResourceStorageModeShared));
    else if (copy.lastUsedFrame > lastCompletedFrame)
    {
        // A frame in flight may still read this copy: write into a fresh one with the same bytes.
        copy.buffer = MTLRef<MTLBuffer>::Adopt(device.newBufferWithBytes(copy.buffer->contents(), size, MTLResourceStorageModeShared));
    }
    // A write counts as a use. With frame 8 completed, a second write in frame 10 finds 10 > 8 and
    // takes fresh storage, so draws encoded in between keep their bytes.
    copy.lastUsedFrame = frameNumber;
}

void BufferMetal::Update(MTLDevice& device, int32_t usage, uint32_t size, const void* data, int32_t frameNumber, int32_t lastCompletedFrame)
{
    const bool dynamic = usage != 0;
    if (!dynamic && m_Dynamic)
    {
        for (int i = 1; i < kCopyCount; ++i)
            m_Copies[size_t(i)].buffer.Reset();
        // A buffer that is not dynamic never advances, so it lives in copy 0 alone.
        m_CurrentCopy = 0;
    }
    m_Dynamic = dynamic;
    m_Usage = usage;
    if (size != GetBufferSize())
    {
        SetBufferSize(size);
        for (Copy& copy : m_Copies)
            copy.buffer.Reset();
        // Allocated at once so that Current() has storage even when data is null.
        m_Copies[size_t(m_CurrentCopy)].buffer = MTLRef<MTLBuffer>::Adopt(device.newBufferWithLength(size, MTLResourceStorageModeShared));
    }
    if (data == nullptr)
        return;
    PrepareWritableCopy(device, frameNumber, lastCompletedFrame);
    std::memcpy(Current()->contents(), data, size);
}

void* BufferMetal::BeginWrite(MTLDevice& device, uint32_t offset, int32_t frameNumber, int32_t lastCompletedFrame)
{
    PrepareWritableCopy(device, frameNumber, lastCompletedFrame);
    return static_cast<uint8_t*>(Current()->contents()) + offset;
}
