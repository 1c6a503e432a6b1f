/*
 * Routes allocations, frees and reallocations that the header's inline paths do not finish to the
 * allocator behind a memory label. Until the main thread's first ThreadInitialize, and again after
 * its ThreadCleanup, built-in labels point at the fallback heap; in between, m_LabelAllocators and
 * the faster m_DefaultHeaps decide. A free first asks the label's allocator, and if that does not
 * own the block, FindOwningAllocator searches the others. m_Active is the switch shared by these
 * paths, so set-up raises it last and shutdown lowers it before any allocator is retired.
 */
#include "Runtime/Core/Allocator/AllocationRouter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/QuorlDefaultAllocator.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"

namespace
{
constexpr size_t kFallbackPoolSize = 1024 * 1024;
constexpr int kTempJobBlockSize = 256 * 1024;
constexpr int kTempJobMaxBlocks = 64;

// One fallback heap, four default heaps, the job heap, the new/delete allocator and the per-thread
// temporary allocator make eight objects, and 8 * 64 leaves each up to 64 bytes of alignment
// padding. Another Construct call needs its size added here, or the assertion below no longer
// covers what the arena has to hold.
constexpr size_t kArenaNeed = sizeof(DynamicHeapAllocator<LowLevelAllocator>) + 4 * sizeof(QuorlDefaultAllocator<LowLevelAllocator>) +
                              sizeof(ThreadsafeLinearAllocator) + sizeof(IphoneNewLabelAllocator) + sizeof(TLSAllocator<StackAllocator>) + 8 * 64;
static_assert(kArenaNeed <= kBuiltInAllocatorBytes, "the built-in allocators must fit the router's arena");

const MemoryLabel kGfxLabels[] = { kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry, kMemBatchedGeometry, kMemTexture };
const MemoryLabel kProfilerLabels[] = { kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString };

// A free custom slot holds the index of the next free slot; an occupied one an allocator pointer.
bool IsFreeSlotValue(uintptr_t value) { return value <= static_cast<uintptr_t>(AllocationRouter::kCustomSlotCount); }
}

// With every label on the fallback heap, a label lookup finds an allocator from the first request
// on, long before set-up.
AllocationRouter::AllocationRouter()
{
    // Before the first pool or block is taken from the platform heap, the fallback heap's included.
    LowLevelAllocator::SetUpPlatformHeap();
    m_Fallback = Construct<FallbackAllocator>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_Fallback);
    // Chains the free slots: slot 0 holds 1, slot 1 holds 2, and slot 511 holds 512, which is
    // kCustomSlotCount and marks the end of the list.
    for (int slot = 0; slot < kCustomSlotCount; ++slot)
        m_CustomSlots[slot] = static_cast<uintptr_t>(slot + 1);
}

AllocationRouter::~AllocationRouter()
{
    // The objects were placed into the arena, so their destructors have to be called by hand.
    for (int i = 0; i < m_RetiredCount; ++i)
        m_Retired[i]->~BaseAllocator();
    m_Fallback->~FallbackAllocator();
}

AllocationRouter& MakeAllocationRouter()
{
    alignas(AllocationRouter) static unsigned char storage[sizeof(AllocationRouter)];
    // Initialisation of a local static runs once even when threads race to get here. The
    // constructor must not allocate through GetAllocationRouter: the pointer is not published yet,
    // so the call would enter this same initialisation again.
    static AllocationRouter* router = new (storage) AllocationRouter();
    // Pairs with the acquire load in FindAllocationRouter: a thread that sees the pointer also
    // sees the constructed router.
    g_ProcessAllocationRouter.store(router, std::memory_order_release);
    return *router;
}

BaseAllocator* AllocationRouter::GetFallbackAllocator() const { return m_Fallback; }

// Answers false in both cases so that CheckOverflow can return it directly; the option only lowers
// the message from a fatal error to a warning.
bool AllocationRouter::ReportOverflow(uint32_t options, const char* file, int line) const
{
    bool mayFail = (options & kAllocateOptionMayFail) != 0;
    PostLogMessage("Overflow in memory allocator.", 0, file, line, mayFail ? kLogModeWarning : kLogModeFatalError);
    return false;
}

BaseAllocator* AllocationRouter::GetCustomAllocator(MemoryLabel label) const
{
    // Label kMemFirstCustomLabel + 3 is slot 3. A label outside the 512 slots, or one whose slot
    // is free, answers null, which callers must handle.
    int slot = label - kMemFirstCustomLabel;
    if (slot < 0 || slot >= kCustomSlotCount || IsFreeSlotValue(m_CustomSlots[slot]))
        return nullptr;
    return reinterpret_cast<BaseAllocator*>(m_CustomSlots[slot]);
}

// A default heap at a larger alignment, another built-in label other than TempAlloc (one virtual
// call), or whatever AllocateOther answers.
void* AllocationRouter::AllocateGeneral(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    alignment = RaiseAlignment(alignment);
    // The same limit as in CheckOverflow but without the report; AllocateOther repeats the test
    // and reports. A size of 0 goes there too, to be raised to 1.
    if (size == 0 || size > SIZE_MAX - alignment - kOverflowHeadroom)
        return AllocateOther(size, alignment, label, options, file, line);
    void* result;
    // DefaultHeapFor and IsPlainRequest both refuse while the router is inactive, so bootstrap
    // requests fall through to AllocateOther and the fallback heap.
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

// Asking the label's allocator first keeps this to one lookup; a block it does not own (made
// before activation, or under another label) is freed by whoever owns it.
void AllocationRouter::DeallocateGeneral(void* pointer, MemoryLabel label)
{
    // The later free paths are reached only through here and rely on the pointer not being null.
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

// The alignment is already raised.
void* AllocationRouter::AllocateOther(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    // A request for no bytes still gets a block of its own, so null keeps meaning failure.
    if (size == 0)
        size = 1;
    if (!CheckOverflow(size, alignment, options, file, line))
        return nullptr;
    if (!m_Active)
        return m_Fallback->Allocate(size, static_cast<int>(alignment));
    // TempAlloc gets here when the inline path did not take it: the thread has no temporary stack,
    // the size was 0 or the alignment is above 16.
    if (label == kMemTempAlloc)
        return AllocateTemporary(size, alignment, options, file, line);

    // A custom label whose slot is empty has no allocator and is treated like a failed allocation.
    BaseAllocator* allocator = GetAllocatorForLabel(label);
    void* result = allocator ? allocator->Allocate(size, static_cast<int>(alignment)) : nullptr;
    if (result == nullptr && (options & kAllocateOptionMayFail) == 0)
        ReportOutOfMemory(size, alignment, label, line, file);
    return result;
}

void* AllocationRouter::AllocateTemporary(size_t size, size_t alignment, uint32_t options, const char* file, int line)
{
    // A full temporary allocator is not an error yet. Only a failure of the TempOverflow request
    // below is reported, under that label.
    if (void* result = m_TempAllocator->Allocate(size, static_cast<int>(alignment)))
        return result;
    return Allocate(size, alignment, kMemTempOverflow, options, file, line);
}

// Out of line: the thread's temporary allocator found no room, not even in its overflow label.
void* AllocationRouter::AllocateTemporaryOverflow(size_t size, uint32_t options, const char* file, int line)
{
    // The inline path only comes here with alignments up to 16, so the usual alignment satisfies
    // the request.
    return Allocate(size, DefaultAllocator::kUsualAlignment, kMemTempOverflow, options, file, line);
}

void AllocationRouter::DeallocateOther(void* pointer, MemoryLabel label)
{
    if (!m_Active)
    {
        // The label says nothing about the owner now: the block may come from bootstrap or from a
        // heap retired at shutdown.
        FreeThroughOwner(pointer);
        return;
    }
    if (label == kMemTempAlloc)
    {
        // A block that overflowed is still freed under TempAlloc by its user. The temporary
        // allocator does not recognise it, so it is freed under the label it was really made with.
        if (!m_TempAllocator->TryDeallocate(pointer))
            Deallocate(pointer, kMemTempOverflow);
        return;
    }
    BaseAllocator* allocator = GetAllocatorForLabel(label);
    if (allocator == nullptr || !allocator->TryDeallocate(pointer))
        FreeThroughOwner(pointer);
}

void AllocationRouter::FreeThroughOwner(void* pointer)
{
    // With no owner found, the pointer goes to the C heap while the router is active, so it must
    // have come from malloc. While inactive it is left alone, since it may lie in an allocator
    // that shutdown has destroyed.
    if (BaseAllocator* owner = FindOwningAllocator(pointer))
        owner->Deallocate(pointer);
    else if (m_Active)
        std::free(pointer);
}

// Registered allocators are asked in the order of registration, then the fallback heap, the custom
// slots, and the retired heaps last. Null means that nobody claims the pointer.
BaseAllocator* AllocationRouter::FindOwningAllocator(const void* pointer)
{
    for (int i = 0; i < m_AllocatorCount; ++i)
        if (m_Allocators[i]->IsAssigned() && m_Allocators[i]->Contains(pointer))
            return m_Allocators[i];
    if (m_Fallback->Contains(pointer))
        return m_Fallback;
    {
        // Slots are filled and emptied under this mutex, so a value cannot turn from a pointer
        // into a free-list index between the two tests.
        ScopedMutexLock lock(m_CustomSlotMutex);
        for (uintptr_t value : m_CustomSlots)
            if (!IsFreeSlotValue(value) && reinterpret_cast<BaseAllocator*>(value)->Contains(pointer))
                return reinterpret_cast<BaseAllocator*>(value);
    }
    if (m_TempAllocator != nullptr && m_TempAllocator->Contains(pointer))
        return m_TempAllocator;
    for (int i = 0; i < m_RetiredCount; ++i)
        if (m_Retired[i]->Contains(pointer))
            return m_Retired[i];
    return nullptr;
}

void* AllocationRouter::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    // Null is the normal answer here, not a failure: the block is gone.
    if (size == 0)
    {
        Deallocate(pointer, label);
        return nullptr;
    }
    alignment = RaiseAlignment(alignment);
    if (!CheckOverflow(size, alignment, options, file, line))
        return nullptr;
    // Only bootstrap blocks are resized in place in the fallback heap. Once the router is active,
    // ReallocateRegular moves such a block to its label's allocator.
    if (!m_Active && m_Fallback->Contains(pointer))
        return m_Fallback->Reallocate(pointer, size, static_cast<int>(alignment));
    // Every label is the fallback's while inactive: a block of a retired heap moves into it.
    if (!m_Active || !IsTempLabel(label))
        return ReallocateRegular(pointer, size, alignment, label, options, file, line);
    return ReallocateTemporary(pointer, size, alignment, label, options, file, line);
}

void* AllocationRouter::ReallocateTemporary(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    BaseAllocator* allocator = label == kMemTempAlloc ? m_TempAllocator : m_LabelAllocators[label];
    if (void* result = allocator->Reallocate(pointer, size, static_cast<int>(alignment)))
        return result;
    // Ends the retry below, which calls Reallocate with this label; without the stop a failure
    // would recurse without end.
    if (label == kMemTempOverflow)
        return nullptr;
    // A stack or linear block cannot be handed to another allocator's realloc: move it into a
    // TempOverflow block through the allocator that owns it.
    if (allocator->Contains(pointer))
        return MoveBlock(pointer, allocator, size, alignment, kMemTempOverflow, options, file, line);
    // The block is not the label's own, as when an earlier request had already overflowed, so it
    // is resized under TempOverflow.
    return Reallocate(pointer, size, alignment, kMemTempOverflow, options, file, line);
}

void* AllocationRouter::ReallocateRegular(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    BaseAllocator* allocator = GetAllocatorForLabel(label);
    if (allocator != nullptr && allocator->Contains(pointer))
    {
        void* result = allocator->Reallocate(pointer, size, static_cast<int>(alignment));
        if (result == nullptr && (options & kAllocateOptionMayFail) == 0)
            ReportOutOfMemory(size, alignment, label, line, file);
        return result;
    }
    BaseAllocator* owner = FindOwningAllocator(pointer);
    if (owner == nullptr)
    {
        // The old block is neither copied nor freed, because its size and its allocator are
        // unknown.
        PostLogMessage("Reallocating a pointer no allocator owns", 0, file, line, kLogModeError);
        return nullptr;
    }
    return MoveBlock(pointer, owner, size, alignment, label, options, file, line);
}

// New block under the label, contents copied, old block freed by its owner. On failure the old
// block is left as it was.
void* AllocationRouter::MoveBlock(void* pointer, BaseAllocator* owner, size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    void* moved = Allocate(size, alignment, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    // Growing from 100 to 200 bytes copies what the old block holds; shrinking from 200 to 50
    // copies 50. The old block is freed only after the copy, and by its owner, as the label may
    // name another allocator.
    std::memcpy(moved, pointer, std::min(owner->GetPtrSize(pointer), size));
    owner->Deallocate(pointer);
    return moved;
}

void AllocationRouter::PointLabelsAt(BaseAllocator* allocator, const MemoryLabel* labels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        m_LabelAllocators[labels[i]] = allocator;
}

// The main thread's ThreadCleanup runs the destructor of a registered allocator unless Retire
// keeps it, so whoever registers one must not destroy it too. The built-in allocators take 7 of
// the 16 places.
bool AllocationRouter::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_AllocatorCount >= kMaxAllocators)
        return false;
    m_Allocators[m_AllocatorCount++] = allocator;
    return true;
}

void AllocationRouter::InitializeDefaultAllocators()
{
    DefaultAllocator* defaultAllocator = Construct<DefaultAllocator>("ALLOC_DEFAULT");
    RegisterAllocator(defaultAllocator);
    // Every label gets the default heap first, and the assignments below then redirect some. This
    // fill has to stay ahead of them or it would undo them.
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), defaultAllocator);

    m_JobHeap = Construct<ThreadsafeLinearAllocator>(kTempJobBlockSize, kTempJobMaxBlocks, "ALLOC_TEMP_JOB", *this);
    RegisterAllocator(m_JobHeap);
    m_LabelAllocators[kMemTempJobAlloc] = m_JobHeap;

    BaseAllocator* newDelete = Construct<IphoneNewLabelAllocator>("IOS new_delete");
    RegisterAllocator(newDelete);
    m_LabelAllocators[kMemNewDelete] = newDelete;

    BaseAllocator* gameObject = Construct<DefaultAllocator>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObject);
    m_LabelAllocators[kMemBaseObject] = gameObject;

    BaseAllocator* gfx = Construct<DefaultAllocator>("ALLOC_GFX");
    RegisterAllocator(gfx);
    PointLabelsAt(gfx, kGfxLabels, std::size(kGfxLabels));

    BaseAllocator* profiler = Construct<DefaultAllocator>("ALLOC_PROFILER");
    RegisterAllocator(profiler);
    PointLabelsAt(profiler, kProfilerLabels, std::size(kProfilerLabels));
}

void AllocationRouter::InitializeMainThread()
{
    InitializeDefaultAllocators();
    m_TempAllocator = Construct<TempAllocator>("ALLOC_TEMP_THREAD", *this);
    RegisterAllocator(m_TempAllocator);
    m_LabelAllocators[kMemTempAlloc] = m_TempAllocator;
    m_MainThreadSetUp = true;
    // Set only when all labels have their allocators; until then, requests made during set-up go
    // to the fallback heap. NoteDefaultHeaps must follow, because it stores only nulls while the
    // router is inactive.
    m_Active = true;
    NoteDefaultHeaps();
}

// Resolves each label's type once, so that the inline paths need no virtual call. It has to run
// again after a change to m_Active or m_LabelAllocators, or those paths would use stale heaps.
void AllocationRouter::NoteDefaultHeaps()
{
    for (int label = 0; label < kMemLabelCount; ++label)
        m_DefaultHeaps[label] = m_Active ? dynamic_cast<DefaultAllocator*>(m_LabelAllocators[label]) : nullptr;
}

void AllocationRouter::ThreadInitialize(size_t tempAllocatorSize)
{
    bool mainThread = CurrentThread::IsMainThread();
    if (mainThread && !m_MainThreadSetUp)
        InitializeMainThread();
    // Before set-up and after shutdown there is no per-thread allocator to hand a stack to.
    // m_MainThreadSetUp stays true, so the main thread does not set up a second time.
    if (m_TempAllocator == nullptr)
        return;
    MemoryLabel overflowLabel = mainThread ? kMemTempJobAlloc : kMemTempOverflow;
    // One stack object is needed per thread, so it comes from a label's allocator and not from the
    // fixed arena.
    void* memory = Allocate(sizeof(StackAllocator), alignof(StackAllocator), kMemManager, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory) StackAllocator(tempAllocatorSize, overflowLabel, "ALLOC_TEMP_THREAD", *this);
    m_TempAllocator->ThreadInitialize(stack);
}

void AllocationRouter::ThreadCleanup()
{
    // For other threads this is the whole cleanup; only the main thread goes on to take the
    // allocators down.
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->ThreadCleanup();
    if (!CurrentThread::IsMainThread() || !m_Active)
        return;

    m_TempAllocator = nullptr;
    m_JobHeap = nullptr;
    // Cleared before anything is retired, so that frees made by the destructors search for the
    // owner. NoteDefaultHeaps then empties the inline paths' table.
    m_Active = false;
    NoteDefaultHeaps();
    // Runs backwards, so the default heap, registered first, goes last.
    for (int i = m_AllocatorCount - 1; i >= 0; --i)
        Retire(m_Allocators[i]);
    m_AllocatorCount = 0;
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_Fallback);
}

void AllocationRouter::Retire(BaseAllocator* allocator)
{
    if (dynamic_cast<IphoneNewLabelAllocator*>(allocator) != nullptr)
    {
        // First in the owner search: most late frees are the allocation operators', and it answers
        // from its registry, where a default heap would read the word in front of a block not its
        // own (memory that may have been freed).
        std::copy_backward(m_Retired, m_Retired + m_RetiredCount, m_Retired + m_RetiredCount + 1);
        // With only the built-in allocators, shutdown leaves new/delete, profiler, gfx, game
        // object and default heap in this order. The array cannot overflow: it is as long as
        // m_Allocators, and the router is active only once.
        m_Retired[0] = allocator;
        ++m_RetiredCount;
    }
    else if (dynamic_cast<DefaultAllocator*>(allocator) != nullptr)
        m_Retired[m_RetiredCount++] = allocator;
    else
        allocator->~BaseAllocator();
}

// Visits registered allocators only; the fallback heap and those in custom slots get no
// maintenance from here.
void AllocationRouter::FrameMaintenance(bool cleanup)
{
    for (int i = 0; i < m_AllocatorCount; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

void AllocationRouter::ThreadFrameMaintenance()
{
    if (m_TempAllocator != nullptr)
        m_TempAllocator->FrameMaintenance(false);
}

// Takes the head of the free list: on a new router slot 0 holds 1, so slot 0 is used and 1 becomes
// the head. After 512 additions the head is 512 and the answer is -1. The router never destroys a
// custom allocator; it stays the caller's.
MemoryLabel AllocationRouter::AddCustomAllocator(BaseAllocator* allocator)
{
    ScopedMutexLock lock(m_CustomSlotMutex);
    int slot = m_FirstFreeCustomSlot;
    if (slot >= kCustomSlotCount)
        return static_cast<MemoryLabel>(-1);
    m_FirstFreeCustomSlot = static_cast<int32_t>(m_CustomSlots[slot]);
    m_CustomSlots[slot] = reinterpret_cast<uintptr_t>(allocator);
    return static_cast<MemoryLabel>(kMemFirstCustomLabel + slot);
}

// The blocks must be freed before this, since the owner search no longer finds them afterwards.
// The next addition reuses the slot, so an old copy of the label would then name the new
// allocator.
void AllocationRouter::RemoveCustomAllocator(MemoryLabel label)
{
    ScopedMutexLock lock(m_CustomSlotMutex);
    int slot = label - kMemFirstCustomLabel;
    // Removing a label twice stops here; linking a free slot in again would make the list loop.
    if (slot < 0 || slot >= kCustomSlotCount || IsFreeSlotValue(m_CustomSlots[slot]))
        return;
    m_CustomSlots[slot] = static_cast<uintptr_t>(m_FirstFreeCustomSlot);
    m_FirstFreeCustomSlot = slot;
}
