#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"

enum GfxBufferKind : int32_t
{
    kGfxBufferKindIndex = 0,
    kGfxBufferKindVertex = 1,
    kGfxBufferKindCount = 2,
};

// Bits of UpdateBuffer's flags.
enum GfxBufferUpdateFlags : uint32_t
{
    // The caller keeps the bytes unchanged until the device has used them, so a device that
    // uploads later need not copy them first.
    kGfxBufferDataStaysValid = 1,
};

// A vertex or index buffer on the device. Backends derive their own buffers from it; the device
// that created a buffer keeps it in its list for the buffer's kind while it lives.
class GfxBuffer
{
public:
    explicit GfxBuffer(GfxBufferKind kind) : m_Kind(kind) {}
    GfxBuffer(const GfxBuffer&) = delete;
    GfxBuffer& operator=(const GfxBuffer&) = delete;
    virtual ~GfxBuffer() = default;

    GfxBufferKind GetKind() const { return m_Kind; }
    // Bytes the buffer holds; set by the backend when it (re)fills the buffer.
    uint32_t GetBufferSize() const { return m_BufferSize; }
    void SetBufferSize(uint32_t size) { m_BufferSize = size; }

    IntrusiveListNode<GfxBuffer>& GetDeviceListNode() { return m_DeviceListNode; }

private:
    IntrusiveListNode<GfxBuffer> m_DeviceListNode { this };
    GfxBufferKind m_Kind;
    uint32_t m_BufferSize = 0;
};
