#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StaticArena.h"
#include "Runtime/Core/Threads/Mutex.h"

class BaseAllocator;
class StackAllocator;
template<class LowLevel> class DynamicHeapAllocator;
template<class LowLevel> class QuorlDefaultAllocator;
template<class ThreadAllocator> class TLSAllocator;

// The process-wide router from memory labels to allocators. It starts in bootstrap (everything
// goes to the fallback heap), becomes active when the main thread's first ThreadInitialize sets up
// the default allocators, and is inactive again after the main thread's ThreadCleanup. The router
// and its built-in allocators live in its own arena: nothing of them comes from the heap.
class AllocationRouter
{
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr int kCustomSlotCount = 512;
    static constexpr size_t kMainThreadTempSize = 1024 * 1024;

    AllocationRouter();
    // The process-wide router is never destroyed; other instances release their fallback heap.
    ~AllocationRouter();
    AllocationRouter(const AllocationRouter&) = delete;
    AllocationRouter& operator=(const AllocationRouter&) = delete;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void Deallocate(void* pointer, MemoryLabel label);

    BaseAllocator* GetAllocatorForLabel(MemoryLabel label) const;
    BaseAllocator* FindOwningAllocator(const void* pointer);

    // Every engine thread calls these at its start and end; the main thread's first call sets up
    // the default allocators, its last (shutdown) tears them down.
    void ThreadInitialize(size_t tempAllocatorSize);
    void ThreadCleanup();
    // End of every frame (false) and at shutdown (true).
    void FrameMaintenance(bool cleanup);
    // The calling thread's temporary allocator only.
    void ThreadFrameMaintenance();

    // Writes the out-of-memory report, prints it and posts it to the log.
    void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file);

    bool IsActive() const { return m_Active; }
    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetAllocator(int index) const { return m_Allocators[index]; }
    BaseAllocator* GetFallbackAllocator() const;

    // Registers an extra allocator for maintenance, the overview and the owner search.
    bool RegisterAllocator(BaseAllocator* allocator);
    // Puts an allocator into a free custom slot; answers its label, or -1 when all are taken.
    MemoryLabel AddCustomAllocator(BaseAllocator* allocator);
    void RemoveCustomAllocator(MemoryLabel label);

    // 1-16 all become 16; larger powers of two stay.
    static size_t RaiseAlignment(size_t alignment) { return ((alignment == 0 ? 0 : alignment - 1) | 15) + 1; }

private:
    using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
    using DefaultAllocator = QuorlDefaultAllocator<LowLevelAllocator>;
    using TempAllocator = TLSAllocator<StackAllocator>;

    bool CheckOverflow(size_t size, size_t alignment, uint32_t options, const char* file, int line) const;
    void* AllocateTemporary(size_t size, size_t alignment, uint32_t options, const char* file, int line);
    void* ReallocateTemporary(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* ReallocateRegular(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* MoveBlock(void* pointer, BaseAllocator* owner, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void FreeThroughOwner(void* pointer);
    void InitializeMainThread();
    void InitializeDefaultAllocators();
    void PointLabelsAt(BaseAllocator* allocator, const MemoryLabel* labels, size_t count);

    template<class T, class... Args>
    T* Construct(Args&&... args)
    {
        return new (m_Arena.Take(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
    }

    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    int32_t m_AllocatorCount = 0;
    bool m_MainThreadSetUp = false;
    bool m_Active = false;
    TempAllocator* m_TempAllocator = nullptr;
    FallbackAllocator* m_Fallback = nullptr;
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
    uintptr_t m_CustomSlots[kCustomSlotCount] = {};
    int32_t m_FirstFreeCustomSlot = 0;
    Mutex m_CustomSlotMutex;
    StaticArena<kBuiltInAllocatorBytes> m_Arena;
};

AllocationRouter& GetAllocationRouter();
