#pragma once
#include <atomic>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

class AllocationRouter;
class StackAllocator;

// The calling thread's temporary allocator, null on a thread without one. constinit: usable from
// the first static constructor on, with no initialisation order to mind. initial-exec: the engine
// is linked into its executables, so the slot is a plain offset from the thread pointer.
inline constinit thread_local StackAllocator* t_ThreadTempAllocator __attribute__((tls_model("initial-exec"))) = nullptr;

// The allocator behind the TempAlloc label: forwards every request to the calling thread's own
// allocator (set by ThreadInitialize). Threads without one get null/false answers, so the router
// falls back to the overflow label. Only one instance may exist: the per-thread slot is shared.
template<class ThreadAllocator>
class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kMaxTrackedThreads = 128;

    TLSAllocator(const char* name, AllocationRouter& router);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* pointer, size_t size, int alignment) override;
    void Deallocate(void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetPtrSize(const void* pointer) override;
    bool IsAssigned() const override { return Current() != nullptr; }
    bool CheckIntegrity() override { return true; }

    size_t GetAllocatedMemorySize() const override;
    size_t GetReservedMemorySize() const override;
    size_t GetPeakAllocatedMemorySize() const override;
    size_t GetBookkeepingMemorySize() const override;

    void ThreadInitialize(StackAllocator* allocator) override;
    void ThreadCleanup() override;
    void FrameMaintenance(bool cleanup) override;

    static ThreadAllocator* Current() { return t_ThreadTempAllocator; }

private:
    template<class Getter>
    size_t Sum(Getter getter) const;

    AllocationRouter& m_Router;
    ThreadAllocator* m_Threads[kMaxTrackedThreads] = {};
    mutable Mutex m_Mutex;
};

extern template class TLSAllocator<StackAllocator>;
