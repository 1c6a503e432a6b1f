#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/opengles/GlTranslation.h"

class DataBufferPool;

constexpr int32_t kDataBufferUsageCount = 11;
// Usage of constant (uniform) buffers.
constexpr int32_t kDataBufferUsageConstant = 8;

// GPU buffer memory of the OpenGL ES backend, from the process's DataBufferPool. The frames are
// the pool's frame counter.
class DataBufferGLES
{
public:
    DataBufferGLES(DataBufferPool& pool, int32_t size, int32_t usage, bool clear);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    void Allocate(int32_t size, const void* data);
    void Reserve(int32_t size);
    void Upload(int32_t offset, int32_t size, const void* data);
    // Maps a range for the access bits (GL_MAP_*); the storage is allocated first when needed.
    void* Map(int32_t offset, int32_t length, uint32_t access);
    // Only with range mapping.
    void FlushMapped(int32_t offset, int32_t length);
    void Unmap();
    // The GPU wrote the buffer (transform feedback, a mapped write).
    void MarkWritten();
    void RecordUse();
    // Hands the buffer back to its pool; the caller must not touch it afterwards.
    void Release();

    uint32_t GetName() const { return m_Name; }
    int32_t GetCapacity() const { return m_Capacity; }
    int32_t GetUsage() const { return m_Usage; }
    uint32_t GetLastUseFrame() const { return m_LastUseFrame; }
    bool IsInUseByGpu() const;
    // The pool drops the GL object without a GL call (its context is gone).
    void ForgetName() { m_Name = 0; }

private:
    GlBufferTarget UploadTarget() const;
    void ClearContents();

    DataBufferPool& m_Pool;
    uint32_t m_Name = 0;
    int32_t m_Capacity;
    int32_t m_Usage;
    uint32_t m_GlUsage;
    bool m_StorageAllocated = false;
    bool m_MappedReadOnly = false;
    uint32_t m_AllocationFrame = 0;
    uint32_t m_LastWriteFrame = 0;
    uint32_t m_LastUseFrame = 0;
};

// Recycles released buffers by usage and capacity, keeping those the GPU may still read out of
// circulation until a fence (or, without fences, the frame count) shows the GPU is done, and trims
// buffers that stay idle.
class DataBufferPool
{
public:
    ~DataBufferPool();

    DataBufferGLES* AcquireBuffer(int32_t size, int32_t usage, bool clear);
    void ReleaseBuffer(DataBufferGLES* buffer);
    // Once per frame, at the frame's end.
    void AdvanceFrame();
    // Forgets every free and pending buffer without GL calls (the context's objects are gone).
    void ForgetAll();

    uint32_t GetFrame() const { return m_Frame; }
    uint32_t GetLastCompletedFrame() const { return m_LastCompletedFrame; }
    size_t GetFreeCount() const;
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    struct Fence
    {
        void* sync;
        uint32_t frame;
    };
    void RetireSignalledFences();
    void Trim();
    void DeleteAll();

    uint32_t m_Frame = 4;
    uint32_t m_LastCompletedFrame = 0;
    std::multimap<int32_t, DataBufferGLES*> m_Free[kDataBufferUsageCount];
    std::vector<DataBufferGLES*> m_Pending;
    std::vector<Fence> m_Fences;
};

DataBufferPool& GetBufferPool();
void DestroyBufferPool();
