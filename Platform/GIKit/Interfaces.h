#pragma once
#include <cstdint>

namespace GIKit
{
class CpuWorker;

// Stops a task early when asked.
class ILimiter
{
public:
    virtual ~ILimiter() = default;
    virtual bool ShouldStop() = 0;
};

// One thread's share of a parallel phase.
struct TaskRecord
{
    CpuWorker* worker;
    ILimiter* limiter;
    int32_t threadIndex;
};

// Runs the kit's task step: claims the next item of the worker's current phase and processes it;
// false when none was left.
bool ExecuteTaskStep(CpuWorker* worker, int32_t threadIndex);

// The threads a worker spreads each parallel phase over, given by the host.
class IThreadGroup
{
public:
    virtual void Release() = 0;
    virtual ~IThreadGroup() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int32_t GetNumThreads() const = 0;
    // Runs tasks[i] on thread i and returns when all have finished.
    virtual void Execute(TaskRecord* tasks, const char* label) = 0;
};

// Where a system's output goes: the host's texture memory, written in place.
class IGpuTextureUpdater
{
public:
    virtual void Release() = 0;
    virtual ~IGpuTextureUpdater() = default;
    virtual void* GetTexelPointer() = 0;
    virtual int32_t GetRowBytes() = 0;
    virtual int32_t GetPendingUploadCount() = 0;
    virtual bool IsReady() = 0;
    virtual void OnBeginUpdate() = 0;
    virtual void OnRowsUpdated() = 0;
    virtual void OnEndUpdate() = 0;
    virtual void OnUpdateDropped() = 0;
    virtual bool IsType(int32_t type) = 0;
};

class IGpuTexture
{
public:
    virtual void Release() = 0;
    virtual ~IGpuTexture() = default;
    virtual IGpuTextureUpdater* GetUpdater() = 0;
};
}
