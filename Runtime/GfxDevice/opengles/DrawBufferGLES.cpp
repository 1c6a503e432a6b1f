/*
 * Fills index and vertex buffers, either whole through Update or window by window through
 * BeginWrite and EndWrite. Storage comes from EnsureDataBuffer, which trades a buffer that is too
 * small or still read by the GPU for another. BeginWrite settles whether the window is mapped
 * memory or the CPU shadow, and EndWrite relies on what it recorded, so the two must come in
 * pairs.
 */
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"

namespace
{
// Usage 3 has its storage reserved as soon as a data buffer is taken.
constexpr int32_t kReservedStorageUsage = 3;
// Unsynchronized mapping skips GL's own wait; it relies on EnsureDataBuffer not handing out a
// buffer the GPU still reads.
constexpr uint32_t kDynamicMapAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT |
                                       GL_MAP_UNSYNCHRONIZED_BIT;
// No invalidate bit here: later windows share the buffer with earlier ones, whose bytes must
// survive the mapping.
constexpr uint32_t kStreamedMapAccess = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
static_assert(kDynamicMapAccess == 0x3A && kStreamedMapAccess == 0x32);

// The data-buffer usage of a buffer kind and update mode: index buffers take 4-6, vertex buffers 0-3.
int32_t DataUsageOf(GfxBufferKind kind, int32_t mode)
{
    // Index mode 2 gives 4 + 2 = 6; a mode out of range falls back to the dynamic usage, 5 for
    // indices and 1 for vertices.
    if (kind == kGfxBufferKindIndex)
        return mode >= 0 && mode <= 2 ? 4 + mode : 5;
    return mode >= 0 && mode <= 3 ? mode : 1;
}
} // namespace

DrawBufferGLES::DrawBufferGLES(GfxBufferKind kind) : GfxBuffer(kind), m_DataUsage(DataUsageOf(kind, kGfxBufferModeStatic))
{
}

DrawBufferGLES::~DrawBufferGLES()
{
    ReleaseDataBuffer();
}

void DrawBufferGLES::ReleaseDataBuffer()
{
    if (m_DataBuffer != nullptr)
        m_DataBuffer->Release();
    m_DataBuffer = nullptr;
}

DataBufferGLES& DrawBufferGLES::EnsureDataBuffer(uint32_t needed)
{
    // The replacement does not take over the old contents.
    if (m_DataBuffer != nullptr && (uint32_t(m_DataBuffer->GetCapacity()) < needed || m_DataBuffer->IsInUseByGpu()))
        ReleaseDataBuffer();
    if (m_DataBuffer == nullptr)
        m_DataBuffer = GetBufferPool().AcquireBuffer(int32_t(needed), m_DataUsage, false);
    if (m_DataUsage == kReservedStorageUsage)
        m_DataBuffer->Reserve(int32_t(needed));
    return *m_DataBuffer;
}

void DrawBufferGLES::Update(int32_t mode, uint32_t flags, uint32_t size, const void* data)
{
    m_Flags = flags;
    if (mode != m_Mode)
    {
        m_Mode = mode;
        m_DataUsage = DataUsageOf(GetKind(), mode);
        ReleaseDataBuffer();
    }
    SetBufferSize(size);
    EnsureDataBuffer(size).Upload(0, int32_t(size), data);
}

void* DrawBufferGLES::BeginWrite(uint32_t offset, uint32_t size)
{
    // In a buffer of 1024 bytes, offset 256 with size 0 gives end 1024, a window of 768. A sum
    // that wraps past 32 bits ends up below offset, which the second half of the check catches.
    const uint32_t end = size == 0 ? GetBufferSize() : offset + size;
    // A window past the buffer's end cannot be written.
    if (end > GetBufferSize() || offset > end)
        return nullptr;
    m_MappedWrite = GetDeviceCapabilities().gles.hasMapBufferRange;
    m_WriteOffset = offset;
    if (!m_MappedWrite)
    {
        if (m_Shadow.size() < GetBufferSize())
            m_Shadow.resize_uninitialized(GetBufferSize());
        return m_Shadow.data() + offset;
    }
    uint32_t access = 0;
    if (m_Mode == kGfxBufferModeDynamic)
    {
        EnsureDataBuffer(end);
        access = kDynamicMapAccess;
    }
    else if (m_Mode == kGfxBufferModeStreamed)
    {
        // Streamed appends start again at the front; a later window keeps the buffer it writes into.
        if (offset == 0 || m_DataBuffer == nullptr)
            EnsureDataBuffer(GetBufferSize());
        access = kStreamedMapAccess;
    }
    else
    {
        m_MappedWrite = false;
        return nullptr;
    }
    return m_DataBuffer->Map(int32_t(offset), int32_t(end - offset), access);
}

void DrawBufferGLES::EndWrite(uint32_t bytesWritten)
{
    if (m_MappedWrite)
    {
        // Flush offsets count from the start of the mapped window, so 0 fits a window at any
        // offset.
        m_DataBuffer->FlushMapped(0, int32_t(bytesWritten));
        m_DataBuffer->Unmap();
        m_MappedWrite = false;
        return;
    }
    EnsureDataBuffer(m_WriteOffset + bytesWritten).Upload(int32_t(m_WriteOffset), int32_t(bytesWritten),
                                                           m_Shadow.data() + m_WriteOffset);
    // Only buffers that are written again keep their shadow.
    if (m_Mode == kGfxBufferModeStatic)
        m_Shadow.clear_dealloc();
}
