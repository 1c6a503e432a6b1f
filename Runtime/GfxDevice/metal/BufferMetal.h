#pragma once
#include <array>

#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLResources.h"
#include "Runtime/GfxDevice/GfxBuffer.h"

class MTLDevice;

// A vertex or index buffer: up to four Metal buffers (copies), so that dynamic data written for
// a new frame never lands in a copy an earlier frame may still read.
class BufferMetal : public GfxBuffer
{
public:
    static constexpr int kCopyCount = 4;
    explicit BufferMetal(GfxBufferKind kind) : GfxBuffer(kind) {}

    // Replaces the contents (or only the storage when data is null).
    void Update(MTLDevice& device, int32_t usage, uint32_t size, const void* data, int32_t frameNumber, int32_t lastCompletedFrame);
    // The memory to write into for a range; the copy it belongs to is safe to write this frame.
    void* BeginWrite(MTLDevice& device, uint32_t offset, int32_t frameNumber, int32_t lastCompletedFrame);

    MTLBuffer* Current() const { return m_Copies[size_t(m_CurrentCopy)].buffer.get(); }
    int32_t CurrentCopy() const { return m_CurrentCopy; }
    bool IsDynamic() const { return m_Dynamic; }
    bool HasCopy(int index) const { return static_cast<bool>(m_Copies[size_t(index)].buffer); }
    // A draw of this frame reads the current copy.
    void MarkUsed(int32_t frameNumber) { m_Copies[size_t(m_CurrentCopy)].lastUsedFrame = frameNumber; }

private:
    struct Copy
    {
        MTLRef<MTLBuffer> buffer;
        int32_t lastUsedFrame = 0;
    };
    // The copy to write this frame: the next one for the first write of a frame of a dynamic
    // buffer; replaced by a fresh buffer (keeping its bytes) when a frame in flight may read it.
    void PrepareWritableCopy(MTLDevice& device, int32_t frameNumber, int32_t lastCompletedFrame);

    std::array<Copy, kCopyCount> m_Copies;
    bool m_Dynamic = false;
    int32_t m_CurrentCopy = 0;
    int32_t m_CopyFrame = -1;
    int32_t m_Usage = 0;
};
