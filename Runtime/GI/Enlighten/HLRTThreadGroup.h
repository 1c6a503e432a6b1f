#pragma once
#include <cstdint>

#include "Platform/GIKit/Interfaces.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Semaphore.h"

class Thread;

// The GI kit's thread group on engine threads named "EnlightenWorker": each parallel phase runs
// one task record per thread, handed over through two semaphores per worker.
class HLRTThreadGroup : public GIKit::IThreadGroup
{
public:
    explicit HLRTThreadGroup(int32_t count);
    void Release() override;
    ~HLRTThreadGroup() override;
    void Start() override;
    void Stop() override;
    int32_t GetNumThreads() const override { return m_Count; }
    void Execute(GIKit::TaskRecord* tasks, const char* label) override;

private:
    struct WorkerSlot
    {
        Thread* thread = nullptr;
        GIKit::TaskRecord* task = nullptr;
        Semaphore start;
        Semaphore done;
    };
    static void* WorkerMain(void* slot);

    int32_t m_Count;
    dynamic_array<Thread*> m_Threads { kMemGI };
    dynamic_array<WorkerSlot*> m_Slots { kMemGI };
};
