#include "Platform/Vaxo/VaxoHeap.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <mutex>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoGCInternal.h"
#include "Platform/Vaxo/VaxoLeakCheckRoots.h"
#include "Platform/Vaxo/VaxoMethodTables.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "Runtime/Core/Threads/CurrentThread.h"

namespace Vaxo
{
namespace
{
std::once_flag g_HeapOnce;
std::atomic<bool> g_HeapReady { false };

const VMethod* BaseFinalizer()
{
    static const VMethod* finalizer = FindMethod(VClassOf<VObject>::Get(), "Finalize", 0);
    return finalizer;
}

bool HasFinalizer(const VClass* klass)
{
    const VMethod* base = BaseFinalizer();
    if (base == nullptr || base->slot < 0 || static_cast<size_t>(base->slot) >= klass->methodTable.size())
        return false;
    return klass->methodTable[base->slot] != base;
}

void FinalizeObject(void* memory, void*)
{
    VObject* object = static_cast<VObject*>(memory);
    try
    {
        CallMethod<void>(object->klass->methodTable[BaseFinalizer()->slot], object);
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        LogManagedException(wrapper.GetException());
    }
}

bool IsReferenceKind(VTypeKind kind)
{
    return kind == kVTypeString || kind == kVTypeClass || kind == kVTypeObject || kind == kVTypeSZArray || kind == kVTypeArray
        || kind == kVTypeGenericInst;
}
}

struct LivenessWalk
{
    VClass* filter;
    LivenessReport report;
    void* userData;
    std::unordered_set<const VObject*> visited;
    std::vector<VObject*> pending;

    void Visit(VObject* object)
    {
        if (object != nullptr && visited.insert(object).second)
            pending.push_back(object);
    }

    void VisitValue(const VClass* klass, const uint8_t* value);
    void VisitSlot(const VClass* klass, const uint8_t* address);
    void Drain();
};

void LivenessWalk::VisitSlot(const VClass* klass, const uint8_t* address)
{
    if (klass == nullptr)
        return;
    if (klass->isValueType && klass->byValType.kind != kVTypeGenericInst)
        VisitValue(klass, address);
    else if (!klass->isValueType && IsReferenceKind(klass->byValType.kind))
        Visit(*reinterpret_cast<VObject* const*>(address));
}

// `value` points at an unboxed value; field offsets count the header.
void LivenessWalk::VisitValue(const VClass* klass, const uint8_t* value)
{
    if (klass->holdsNoReferences)
        return;
    for (const VClass* current = klass; current != nullptr; current = current->parent)
        for (const VField* field : current->fields)
            if (!field->IsStatic())
                VisitSlot(GetClassFromType(field->GetType()), value + field->offset - kVObjectHeaderSize);
}

void LivenessWalk::Drain()
{
    while (!pending.empty())
    {
        VObject* object = pending.back();
        pending.pop_back();
        const VClass* klass = object->klass;
        if (filter == nullptr || IsSubclassOf(klass, filter, false))
            report(object, userData);
        if (klass->rank > 0)
        {
            VArray* array = static_cast<VArray*>(object);
            for (int32_t i = 0; i < array->length && !klass->holdsNoReferences; ++i)
                VisitSlot(klass->elementClass, static_cast<uint8_t*>(VArrayData(array)) + static_cast<size_t>(i) * klass->arrayElementSize);
            continue;
        }
        if (!klass->isValueType)
            VisitValue(klass, reinterpret_cast<const uint8_t*>(object) + kVObjectHeaderSize);
    }
}

// Managed references live on stacks, in the collector's heap and in the native statics registered
// as roots (VaxoStaticRoots.h); neither the shared libraries' writable data (tens of megabytes with
// the media and GL stacks) nor the rest of the program's own (hundreds of kilobytes of native
// tables and buffers) ever holds one, and scanning them word by word was most of a small
// collection's time. The collector is told to skip libraries and is given only the registered
// statics. Ranges registered before the collector starts wait here until it does.
namespace
{
struct HeapStaticRange
{
    uintptr_t begin;
    uintptr_t end;

    bool Contains(uintptr_t address) const { return address >= begin && address < end; }
};

struct StaticRootRegistry
{
    std::mutex mutex;
    bool collectorStarted = false;
    std::vector<HeapStaticRange> ranges;
};

StaticRootRegistry& GetStaticRootRegistry()
{
    static StaticRootRegistry registry;
    return registry;
}

void AddCollectorRoot(const HeapStaticRange& range)
{
    GC_add_roots(reinterpret_cast<void*>(range.begin), reinterpret_cast<void*>(range.end));
}

void HandStaticRootsToCollector()
{
    StaticRootRegistry& registry = GetStaticRootRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const HeapStaticRange& range : registry.ranges)
        AddCollectorRoot(range);
    registry.collectorStarted = true;
}

// VAXO_CHECK_STATIC_ROOTS=1: when a collection has marked, every word of the program's writable
// data outside the registered roots that points at a collectable object the marking did not reach
// is reported on standard error, with its offset in the program for addr2line: such a static is
// the only holder of an object about to be freed, a root that was never registered. Each address
// is reported once.
struct StaticRootCheck
{
    static constexpr size_t kMaxReported = 256;

    uintptr_t programBase = 0;
    std::vector<HeapStaticRange> programData;
    uintptr_t reported[kMaxReported] = {};
    size_t reportedCount = 0;

    // No allocation: the world is stopped, and a stopped thread may hold malloc's lock.
    bool FirstReport(uintptr_t address)
    {
        for (size_t i = 0; i < reportedCount; ++i)
            if (reported[i] == address)
                return false;
        if (reportedCount == kMaxReported)
            return false;
        reported[reportedCount++] = address;
        return true;
    }
};

StaticRootCheck* g_StaticRootCheck = nullptr;

int CollectProgramData(dl_phdr_info* info, size_t, void* data)
{
    // The program itself comes first and has no name.
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        return 1;
    auto* check = static_cast<StaticRootCheck*>(data);
    check->programBase = info->dlpi_addr;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_W) != 0)
            check->programData.push_back({ info->dlpi_addr + header.p_vaddr, info->dlpi_addr + header.p_vaddr + header.p_memsz });
    }
    return 1;
}

bool IsRegisteredStatic(const std::vector<HeapStaticRange>& roots, uintptr_t address)
{
    for (const HeapStaticRange& root : roots)
        if (root.Contains(address))
            return true;
    return false;
}

// Runs with the world stopped and the collector's lock held, so it neither allocates nor waits: a
// thread stopped while registering a root holds the registry, and the check is then skipped.
void ReportUnregisteredStatics(GC_EventType event)
{
    if (event != GC_EVENT_MARK_END)
        return;
    StaticRootRegistry& registry = GetStaticRootRegistry();
    std::unique_lock<std::mutex> lock(registry.mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    StaticRootCheck& check = *g_StaticRootCheck;
    for (const HeapStaticRange& range : check.programData)
        for (uintptr_t address = (range.begin + 7) & ~uintptr_t { 7 }; address + sizeof(void*) <= range.end; address += sizeof(void*))
        {
            void* base = GC_base(*reinterpret_cast<void**>(address));
            if (base == nullptr || GC_is_marked(base) || IsRegisteredStatic(registry.ranges, address) || !check.FirstReport(address))
                continue;
            char line[160];
            int length = std::snprintf(line, sizeof line, "Vaxo: the unregistered static at program offset 0x%zx holds the only reference to %p\n",
                                       static_cast<size_t>(address - check.programBase), base);
            if (length > 0 && write(STDERR_FILENO, line, static_cast<size_t>(length)) < 0)
                return;
        }
}

void StartStaticRootCheck()
{
    const char* value = std::getenv("VAXO_CHECK_STATIC_ROOTS");
    if (value == nullptr || std::strcmp(value, "1") != 0)
        return;
    g_StaticRootCheck = new StaticRootCheck;
    dl_iterate_phdr(&CollectProgramData, g_StaticRootCheck);
    GC_set_on_collection_event(&ReportUnregisteredStatics);
}

// Without the libraries' data the collector's own pacing (bytes allocated in proportion to roots and
// live heap) would collect every few hundred kilobytes; at least this much is allocated between two
// collections. It is a floor: a larger live heap paces itself. Kept small enough that the blocks
// freed by one collection are reused while still in the caches: scripts that make a large array
// every frame (a mesh's vertices) otherwise write into cold, freshly faulted pages each time.
constexpr size_t kHeapMinBytesBetweenCollections = 2u << 20;

// VAXO_HEAP_MIN_BYTES_BETWEEN_COLLECTIONS lowers the floor (with the collector's own
// GC_FREE_SPACE_DIVISOR raised, a collection every few kilobytes): an object that only an
// unregistered static holds is then freed at once, so a suite run that way flushes out missed roots.
size_t HeapMinBytesBetweenCollections()
{
    const char* value = std::getenv("VAXO_HEAP_MIN_BYTES_BETWEEN_COLLECTIONS");
    if (value == nullptr || *value == '\0')
        return kHeapMinBytesBetweenCollections;
    return static_cast<size_t>(std::strtoull(value, nullptr, 10));
}

// The script heap stays at a few megabytes, which one thread marks in well under a millisecond;
// helper marker threads must be woken for each collection and compete with the engine's own
// workers for the cores, so with frequent small collections they cost more time than they save.
constexpr unsigned kHeapMarkerThreads = 1;
}

void InitializeHeap()
{
    std::call_once(g_HeapOnce, [] {
        GC_set_no_dls(1);
        GC_set_min_bytes_allocd(HeapMinBytesBetweenCollections());
        GC_set_markers_count(kHeapMarkerThreads);
        GC_set_all_interior_pointers(1);
        GC_set_finalize_on_demand(1);
        GC_INIT();
        ShowReachableHeapToLeakCheck();
        HandStaticRootsToCollector();
        StartStaticRootCheck();
        GC_allow_register_threads();
        g_HeapReady.store(true, std::memory_order_release);
    });
}

void AddStaticRoot(const void* address, size_t bytes)
{
    if (bytes == 0)
        return;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(address);
    const HeapStaticRange range { begin, begin + bytes };
    StaticRootRegistry& registry = GetStaticRootRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // A script class built again (a runtime started anew) registers its fields again.
    for (const HeapStaticRange& known : registry.ranges)
        if (known.begin == range.begin && known.end == range.end)
            return;
    registry.ranges.push_back(range);
    if (registry.collectorStarted)
        AddCollectorRoot(range);
}

void ForEachStaticRoot(void (*visit)(const void* begin, size_t bytes, void* userData), void* userData)
{
    StaticRootRegistry& registry = GetStaticRootRegistry();
    std::vector<HeapStaticRange> ranges;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        ranges = registry.ranges;
    }
    for (const HeapStaticRange& range : ranges)
        visit(reinterpret_cast<const void*>(range.begin), range.end - range.begin, userData);
}

bool IsHeapInitialized() { return g_HeapReady.load(std::memory_order_acquire); }

void* AllocateScanned(size_t size) { return GC_MALLOC(size); }

void* AllocateUnscanned(size_t size)
{
    void* memory = GC_MALLOC_ATOMIC(size);
    if (memory != nullptr)
        std::memset(memory, 0, size);
    return memory;
}

void* AllocateUncollectable(size_t size) { return GC_MALLOC_UNCOLLECTABLE(size); }
void FreeUncollectable(void* block) { GC_FREE(block); }

namespace
{
VObject* InitializeObjectMemory(VClass* klass, void* memory)
{
    if (memory == nullptr)
        return nullptr;
    VObject* object = static_cast<VObject*>(memory);
    object->klass = klass;
    if (HasFinalizer(klass))
        GC_REGISTER_FINALIZER_NO_ORDER(object, &FinalizeObject, nullptr, nullptr, nullptr);
    return object;
}
}

VObject* AllocateObjectMemory(VClass* klass, size_t size)
{
    // Every instance dispatches through its class's tables, so they exist before the first one.
    LayOutMethodTables(klass);
    return InitializeObjectMemory(klass, klass->holdsNoReferences ? AllocateUnscanned(size) : AllocateScanned(size));
}

// Large arrays a native call fills at once (a mesh's vertices) would otherwise be cleared and then
// written over in full.
VObject* AllocateUnscannedObjectForOverwrite(VClass* klass, size_t size, size_t clearedBytes)
{
    LayOutMethodTables(klass);
    void* memory = GC_MALLOC_ATOMIC(size);
    if (memory != nullptr)
        std::memset(memory, 0, clearedBytes < size ? clearedBytes : size);
    return InitializeObjectMemory(klass, memory);
}

void CollectGarbage() { GC_gcollect(); }
uint64_t GetCollectionCount() { return GC_get_gc_no(); }
size_t GetHeapSize() { return GC_get_heap_size(); }

uint64_t GetAllocatedBytesTotal() { return GC_get_total_bytes(); }

int32_t RunPendingFinalizers()
{
    if (!CurrentThread::IsMainThread())
        return 0;
    return GC_invoke_finalizers();
}

void SuppressFinalize(VObject* object)
{
    if (object != nullptr)
        GC_REGISTER_FINALIZER_NO_ORDER(object, nullptr, nullptr, nullptr, nullptr);
}

LivenessWalk* BeginLivenessWalk(VClass* filter, LivenessReport report, void* userData)
{
    return new LivenessWalk { filter, report, userData, {}, {} };
}

void WalkFromObject(LivenessWalk* walk, VObject* root)
{
    walk->Visit(root);
    walk->Drain();
}

void WalkFromStatics(LivenessWalk* walk)
{
    for (const VImage* image : GetImages())
        for (const VClass* klass : image->classes)
            for (const VField* field : klass->fields)
                if (field->IsStatic() && field->staticAddress != nullptr)
                    walk->VisitSlot(GetClassFromType(field->GetType()), static_cast<const uint8_t*>(field->staticAddress));
    walk->Drain();
}

void EndLivenessWalk(LivenessWalk* walk) { delete walk; }
}
