/*
 * Routes each request to the calling thread's own allocator, found through one thread-local
 * pointer, so no lock is taken here on that path. ThreadInitialize sets the pointer and also
 * enters the allocator in m_Threads, a table the size queries walk under m_Mutex to add up the
 * threads. ThreadCleanup undoes both and then destroys the allocator, so it has to run on the
 * thread that was initialised.
 */
#include "Runtime/Core/Allocator/TLSAllocator.h"

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
std::atomic<int> g_InstanceCount { 0 };
}

template<class ThreadAllocator>
TLSAllocator<ThreadAllocator>::TLSAllocator(const char* name, AllocationRouter& router) : BaseAllocator(name), m_Router(router)
{
    // The count before the add is nonzero while another instance lives. The new instance is
    // counted even then, which keeps the destructor's decrement in balance.
    if (g_InstanceCount.fetch_add(1) != 0)
        PostLogMessage("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, __FILE__, __LINE__, kLogModeError);
}

template<class ThreadAllocator>
TLSAllocator<ThreadAllocator>::~TLSAllocator()
{
    g_InstanceCount.fetch_sub(1);
}

template<class ThreadAllocator>
void* TLSAllocator<ThreadAllocator>::Allocate(size_t size, int alignment)
{
    ThreadAllocator* allocator = Current();
    return allocator ? allocator->Allocate(size, alignment) : nullptr;
}

template<class ThreadAllocator>
void* TLSAllocator<ThreadAllocator>::Reallocate(void* pointer, size_t size, int alignment)
{
    ThreadAllocator* allocator = Current();
    return allocator ? allocator->Reallocate(pointer, size, alignment) : nullptr;
}

template<class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::Deallocate(void* pointer)
{
    // On a thread without an allocator the pointer is ignored; TryDeallocate answers false there,
    // which a caller can act on.
    if (ThreadAllocator* allocator = Current())
        allocator->Deallocate(pointer);
}

template<class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::TryDeallocate(void* pointer)
{
    ThreadAllocator* allocator = Current();
    return allocator != nullptr && allocator->TryDeallocate(pointer);
}

template<class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::Contains(const void* pointer)
{
    // Only the calling thread's allocator is asked; those of other threads in m_Threads are not
    // searched.
    ThreadAllocator* allocator = Current();
    return allocator != nullptr && allocator->Contains(pointer);
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetPtrSize(const void* pointer)
{
    ThreadAllocator* allocator = Current();
    return allocator ? allocator->GetPtrSize(pointer) : 0;
}

template<class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::FrameMaintenance(bool cleanup)
{
    if (ThreadAllocator* allocator = Current())
        allocator->FrameMaintenance(cleanup);
}

template<class ThreadAllocator>
template<class Getter>
size_t TLSAllocator<ThreadAllocator>::Sum(Getter getter) const
{
    // Held for the whole walk: ThreadCleanup needs the same lock to clear a slot before it
    // destroys the allocator, so none can vanish under the getter.
    ScopedMutexLock lock(m_Mutex);
    size_t total = 0;
    for (ThreadAllocator* allocator : m_Threads)
        if (allocator != nullptr)
            total += getter(*allocator);
    return total;
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetAllocatedMemorySize() const
{
    return Sum([](ThreadAllocator& allocator) { return allocator.GetAllocatedMemorySize(); });
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetReservedMemorySize() const
{
    return Sum([](ThreadAllocator& allocator) { return allocator.GetReservedMemorySize(); });
}

// The sum of each thread's own peak: an upper bound of the peak of the whole.
template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetPeakAllocatedMemorySize() const
{
    return Sum([](ThreadAllocator& allocator) { return allocator.GetPeakAllocatedMemorySize(); });
}

template<class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetBookkeepingMemorySize() const
{
    return Sum([](ThreadAllocator& allocator) { return allocator.GetBookkeepingMemorySize(); });
}

template<class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::ThreadInitialize(StackAllocator* allocator)
{
    t_ThreadTempAllocator = allocator;
    ScopedMutexLock lock(m_Mutex);
    for (ThreadAllocator*& slot : m_Threads)
        if (slot == nullptr)
        {
            // With all kMaxTrackedThreads slots in use the loop ends without this: the thread
            // still has its allocator, but the sums leave it out.
            slot = allocator;
            return;
        }
}

template<class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::ThreadCleanup()
{
    ThreadAllocator* allocator = Current();
    if (allocator == nullptr)
        return;
    t_ThreadTempAllocator = nullptr;
    {
        ScopedMutexLock lock(m_Mutex);
        for (ThreadAllocator*& slot : m_Threads)
            if (slot == allocator)
                slot = nullptr;
    }
    // Only now can no sum reach it. The memory goes back under kMemManager, so the allocator given
    // to ThreadInitialize must have been constructed in memory from this router and label.
    allocator->~ThreadAllocator();
    m_Router.Deallocate(allocator, kMemManager);
}

template class TLSAllocator<StackAllocator>;
