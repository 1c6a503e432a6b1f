#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxBuffer.h"

class DataBufferGLES;

// How a buffer is updated, as callers give it.
enum GfxBufferMode : int32_t
{
    kGfxBufferModeStatic = 0,
    kGfxBufferModeDynamic = 1,
    kGfxBufferModeStreamed = 2,
};

// An index or vertex buffer of the OpenGL ES device. Its contents live in one pooled GL data
// buffer at a time; devices that cannot map buffers write through a CPU shadow instead.
class DrawBufferGLES : public GfxBuffer
{
public:
    explicit DrawBufferGLES(GfxBufferKind kind);
    ~DrawBufferGLES() override;

    // Stores the flags; a new mode hands the old data buffer back first; then uploads `data`
    // (null: allocation only).
    void Update(int32_t mode, uint32_t flags, uint32_t size, const void* data);
    // A writable window of `size` bytes at `offset` (0: up to the end), or null.
    void* BeginWrite(uint32_t offset, uint32_t size);
    void EndWrite(uint32_t bytesWritten);
    // A data buffer of at least `needed` bytes that the GPU is not reading.
    DataBufferGLES& EnsureDataBuffer(uint32_t needed);

    DataBufferGLES* GetDataBuffer() const { return m_DataBuffer; }
    int32_t GetMode() const { return m_Mode; }
    uint32_t GetFlags() const { return m_Flags; }
    int32_t GetDataUsage() const { return m_DataUsage; }
    // Bytes held by the CPU shadow (0 once freed).
    size_t GetShadowCapacity() const { return m_Shadow.capacity(); }

private:
    void ReleaseDataBuffer();

    int32_t m_Mode = kGfxBufferModeStatic;
    uint32_t m_Flags = 0;
    DataBufferGLES* m_DataBuffer = nullptr;
    int32_t m_DataUsage;
    dynamic_array<uint8_t> m_Shadow = dynamic_array<uint8_t>(kMemGfxDevice);
    bool m_MappedWrite = false;
    uint32_t m_WriteOffset = 0;
};
