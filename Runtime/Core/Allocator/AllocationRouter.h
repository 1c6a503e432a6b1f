#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/QuorlDefaultAllocator.h"
#include "Runtime/Core/Allocator/StaticArena.h"
#include "Runtime/Core/Threads/Mutex.h"

class StackAllocator;
template<class LowLevel> class DynamicHeapAllocator;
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

    // Inline, for the common case: an active router and a built-in label other than TempAlloc. A
    // label served by one of the default heaps calls that heap directly (its allocation inlines
    // here); another built-in label is one virtual call; everything else goes out of line.
    __attribute__((always_inline)) void* Allocate(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
    {
        alignment = RaiseAlignment(alignment);
        if (size == 0 || size > SIZE_MAX - alignment - kOverflowHeadroom)
            return AllocateOther(size, alignment, label, options, file, line);
        void* result;
        if (DefaultAllocator* heap = DefaultHeapFor(label))
            result = heap->Allocate(size, static_cast<int>(alignment));
        else if (IsPlainRequest(label))
            result = m_LabelAllocators[label]->Allocate(size, static_cast<int>(alignment));
        else
            return AllocateOther(size, alignment, label, options, file, line);
        if (result == nullptr && (options & kAllocateOptionMayFail) == 0)
            ReportOutOfMemory(size, alignment, label, line, file);
        return result;
    }
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    // Asking the label's allocator first keeps the hot path to one lookup; a block it does not
    // own (made before activation, or under another label) is freed by whoever owns it.
    __attribute__((always_inline)) void Deallocate(void* pointer, MemoryLabel label)
    {
        if (pointer == nullptr)
            return;
        bool freed;
        if (DefaultAllocator* heap = DefaultHeapFor(label))
            freed = heap->TryDeallocate(pointer);
        else if (IsPlainRequest(label))
            freed = m_LabelAllocators[label]->TryDeallocate(pointer);
        else
        {
            DeallocateOther(pointer, label);
            return;
        }
        if (!freed)
            FreeThroughOwner(pointer);
    }

    // A built-in label is one array read; custom labels are looked up out of line.
    BaseAllocator* GetAllocatorForLabel(MemoryLabel label) const
    {
        if (label >= 0 && label < kMemLabelCount)
            return m_LabelAllocators[label];
        return GetCustomAllocator(label);
    }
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
    // Room the size check keeps free above a request, so that no allocator's own additions wrap.
    static constexpr size_t kOverflowHeadroom = 65536;

    using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
    using DefaultAllocator = QuorlDefaultAllocator<LowLevelAllocator>;
    using TempAllocator = TLSAllocator<StackAllocator>;

    bool IsPlainRequest(MemoryLabel label) const { return m_Active && label >= 0 && label < kMemLabelCount && label != kMemTempAlloc; }
    DefaultAllocator* DefaultHeapFor(MemoryLabel label) const
    {
        return static_cast<uint32_t>(label) < static_cast<uint32_t>(kMemLabelCount) ? m_DefaultHeaps[label] : nullptr;
    }
    void NoteDefaultHeaps();
    void* AllocateOther(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void DeallocateOther(void* pointer, MemoryLabel label);
    bool CheckOverflow(size_t size, size_t alignment, uint32_t options, const char* file, int line) const
    {
        return size <= SIZE_MAX - alignment - kOverflowHeadroom || ReportOverflow(options, file, line);
    }
    bool ReportOverflow(uint32_t options, const char* file, int line) const;
    BaseAllocator* GetCustomAllocator(MemoryLabel label) const;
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
    // The label's allocator where that is a default heap, while the router is active; else null.
    DefaultAllocator* m_DefaultHeaps[kMemLabelCount] = {};
    uintptr_t m_CustomSlots[kCustomSlotCount] = {};
    int32_t m_FirstFreeCustomSlot = 0;
    Mutex m_CustomSlotMutex;
    StaticArena<kBuiltInAllocatorBytes> m_Arena;
};

// Built on first use, which happens during static initialisation, in storage of its own. Inline:
// every allocation and free asks for it.
inline AllocationRouter& GetAllocationRouter()
{
    alignas(AllocationRouter) static unsigned char storage[sizeof(AllocationRouter)];
    static AllocationRouter* router = new (storage) AllocationRouter();
    return *router;
}
