#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LoadArenaAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/QuorlDefaultAllocator.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/StaticArena.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

template<class LowLevel> class DynamicHeapAllocator;

// The process-wide router from memory labels to allocators. It starts in bootstrap (everything
// goes to the fallback heap), becomes active when the main thread's first ThreadInitialize sets up
// the default allocators, and is inactive again after the main thread's ThreadCleanup. The router
// and its built-in allocators live in its own arena: nothing of them comes from the heap.
// Blocks of the default heaps outlive the shutdown in whatever static storage or shell object still
// holds them: those heaps are retired rather than destroyed, so a later free still finds its owner
// and goes back to the platform heap.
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

    // Inline, for the common cases while the router is active, at an alignment up to 16 and a size
    // that needs no overflow check: a label served by one of the default heaps, whose allocation
    // and free inline here; TempAlloc on a thread with a temporary allocator, whose bump and pop
    // inline here (temporary memory is taken and given back in the tightest loops); TempJobAlloc,
    // called directly; a load arena's label on a thread that cuts for it, cut inline (a load
    // makes every object and its arrays so). Everything else goes out of line.
    __attribute__((always_inline)) void* Allocate(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
    {
        if (alignment <= DefaultAllocator::kUsualAlignment && size - 1 < kUsualSizeLimit)
        {
            if (DefaultAllocator* heap = DefaultHeapFor(label))
            {
                void* result = heap->AllocateUsual(size);
                if (result == nullptr && (options & kAllocateOptionMayFail) == 0)
                    ReportOutOfMemory(size, DefaultAllocator::kUsualAlignment, label, line, file);
                return result;
            }
            if (StackAllocator* stack = ThreadTempStackFor(label))
            {
                if (void* result = stack->Allocate(size, static_cast<int>(DefaultAllocator::kUsualAlignment)))
                    return result;
                return AllocateTemporaryOverflow(size, options, file, line);
            }
            if (ThreadsafeLinearAllocator* jobHeap = JobHeapFor(label))
            {
                void* result = jobHeap->Allocate(size, static_cast<int>(DefaultAllocator::kUsualAlignment));
                if (result == nullptr && (options & kAllocateOptionMayFail) == 0)
                    ReportOutOfMemory(size, DefaultAllocator::kUsualAlignment, label, line, file);
                return result;
            }
            if (label >= kMemFirstCustomLabel && m_Active)
                if (void* cut = LoadArenaAllocator::TryCutInline(size, alignment, label))
                    return cut;
        }
        return AllocateGeneral(size, alignment, label, options, file, line);
    }
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    __attribute__((always_inline)) void Deallocate(void* pointer, MemoryLabel label)
    {
        if (DefaultAllocator* heap = DefaultHeapFor(label); heap != nullptr && heap->TryDeallocateUsual(pointer))
            return;
        if (StackAllocator* stack = ThreadTempStackFor(label); stack != nullptr && stack->TryDeallocate(pointer))
            return;
        if (ThreadsafeLinearAllocator* jobHeap = JobHeapFor(label))
        {
            jobHeap->Deallocate(pointer);
            return;
        }
        DeallocateGeneral(pointer, label);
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
    // the default allocators, its last (shutdown) tears them down (see Retire).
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

    // Sizes from 1 up to this pass the overflow check at any alignment up to 16.
    static constexpr size_t kUsualSizeLimit = SIZE_MAX - DefaultAllocator::kUsualAlignment - kOverflowHeadroom;

    bool IsPlainRequest(MemoryLabel label) const { return m_Active && label >= 0 && label < kMemLabelCount && label != kMemTempAlloc; }
    DefaultAllocator* DefaultHeapFor(MemoryLabel label) const
    {
        return static_cast<uint32_t>(label) < static_cast<uint32_t>(kMemLabelCount) ? m_DefaultHeaps[label] : nullptr;
    }
    // The calling thread's temporary allocator for TempAlloc while the router is active; else null.
    StackAllocator* ThreadTempStackFor(MemoryLabel label) const
    {
        return label == kMemTempAlloc && m_Active ? TempAllocator::Current() : nullptr;
    }
    // The job-temporary heap for TempJobAlloc while the router is active; else null.
    ThreadsafeLinearAllocator* JobHeapFor(MemoryLabel label) const { return label == kMemTempJobAlloc && m_Active ? m_JobHeap : nullptr; }
    void NoteDefaultHeaps();
    void* AllocateGeneral(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void DeallocateGeneral(void* pointer, MemoryLabel label);
    void* AllocateOther(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void DeallocateOther(void* pointer, MemoryLabel label);
    bool CheckOverflow(size_t size, size_t alignment, uint32_t options, const char* file, int line) const
    {
        return size <= SIZE_MAX - alignment - kOverflowHeadroom || ReportOverflow(options, file, line);
    }
    bool ReportOverflow(uint32_t options, const char* file, int line) const;
    BaseAllocator* GetCustomAllocator(MemoryLabel label) const;
    void* AllocateTemporary(size_t size, size_t alignment, uint32_t options, const char* file, int line);
    void* AllocateTemporaryOverflow(size_t size, uint32_t options, const char* file, int line);
    void* ReallocateTemporary(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* ReallocateRegular(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* MoveBlock(void* pointer, BaseAllocator* owner, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void FreeThroughOwner(void* pointer);
    void InitializeMainThread();
    // Keeps a heap of individually freed platform blocks for the frees still to come; destroys any
    // other allocator, whose memory is its own blocks.
    void Retire(BaseAllocator* allocator);
    void InitializeDefaultAllocators();
    void PointLabelsAt(BaseAllocator* allocator, const MemoryLabel* labels, size_t count);

    template<class T, class... Args>
    T* Construct(Args&&... args)
    {
        return new (m_Arena.Take(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
    }

    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    int32_t m_AllocatorCount = 0;
    // Allocators of the last shutdown that hand out nothing more but still own blocks.
    BaseAllocator* m_Retired[kMaxAllocators] = {};
    int32_t m_RetiredCount = 0;
    bool m_MainThreadSetUp = false;
    bool m_Active = false;
    TempAllocator* m_TempAllocator = nullptr;
    ThreadsafeLinearAllocator* m_JobHeap = nullptr;
    FallbackAllocator* m_Fallback = nullptr;
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
    // The label's allocator where that is a default heap, while the router is active; else null.
    DefaultAllocator* m_DefaultHeaps[kMemLabelCount] = {};
    uintptr_t m_CustomSlots[kCustomSlotCount] = {};
    int32_t m_FirstFreeCustomSlot = 0;
    Mutex m_CustomSlotMutex;
    StaticArena<kBuiltInAllocatorBytes> m_Arena;
};

// The process-wide router once made, else null: nothing has been allocated or freed yet.
inline constinit std::atomic<AllocationRouter*> g_ProcessAllocationRouter { nullptr };

inline AllocationRouter* FindAllocationRouter() { return g_ProcessAllocationRouter.load(std::memory_order_acquire); }

// Makes the process-wide router in storage of its own on first use, which happens during static
// initialisation.
AllocationRouter& MakeAllocationRouter();

// Inline: every allocation and free asks for it.
inline AllocationRouter& GetAllocationRouter()
{
    if (AllocationRouter* router = FindAllocationRouter()) [[likely]]
        return *router;
    return MakeAllocationRouter();
}
