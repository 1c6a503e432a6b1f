#include "Platform/Vaxo/VaxoHeap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <link.h>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoGCInternal.h"
#include "Platform/Vaxo/VaxoMethodTables.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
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

// Managed references live in the program's own statics (the static fields of script classes are
// C++ statics, and native caches of managed objects), on stacks and in the collector's heap; the
// shared libraries' writable data (tens of megabytes with the media and GL stacks) never holds one.
// The collector would otherwise walk every loaded library's headers at each collection to find
// their data (over two hundred libraries: a third of a small collection's time), so it is told to
// skip libraries and is given the program's writable data once. The read-only-after-relocation part
// of that segment is left out: nothing made at run time can be stored there.
namespace
{
struct HeapStaticRange
{
    uintptr_t begin;
    uintptr_t end;
};

struct HeapProgramSegments
{
    std::vector<HeapStaticRange> writable;
    HeapStaticRange relocatedReadOnly { 0, 0 };
};

int CollectProgramSegments(dl_phdr_info* info, size_t, void* data)
{
    // The program itself comes first and has no name.
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        return 1;
    auto* segments = static_cast<HeapProgramSegments*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
        const HeapStaticRange range { begin, begin + header.p_memsz };
        if (header.p_type == PT_LOAD && (header.p_flags & PF_W) != 0)
            segments->writable.push_back(range);
        else if (header.p_type == PT_GNU_RELRO)
            segments->relocatedReadOnly = range;
    }
    return 1;
}

void AddHeapRootRange(uintptr_t begin, uintptr_t end)
{
    if (begin < end)
        GC_add_roots(reinterpret_cast<void*>(begin), reinterpret_cast<void*>(end));
}

void AddProgramStaticsAsRoots()
{
    HeapProgramSegments segments;
    dl_iterate_phdr(&CollectProgramSegments, &segments);
    const HeapStaticRange skipped = segments.relocatedReadOnly;
    for (const HeapStaticRange& range : segments.writable)
    {
        AddHeapRootRange(range.begin, std::min(range.end, std::max(range.begin, skipped.begin)));
        AddHeapRootRange(std::max(range.begin, std::min(range.end, skipped.end)), range.end);
    }
}

// Without the libraries' data the collector's own pacing (bytes allocated in proportion to roots and
// live heap) would collect every few hundred kilobytes; at least this much is allocated between two
// collections. It is a floor: a larger live heap paces itself. Kept small enough that the blocks
// freed by one collection are reused while still in the caches: scripts that make a large array
// every frame (a mesh's vertices) otherwise write into cold, freshly faulted pages each time.
constexpr size_t kHeapMinBytesBetweenCollections = 2u << 20;

// The script heap stays at a few megabytes, which one thread marks in well under a millisecond;
// helper marker threads must be woken for each collection and compete with the engine's own
// workers for the cores, so with frequent small collections they cost more time than they save.
constexpr unsigned kHeapMarkerThreads = 1;
}

void InitializeHeap()
{
    std::call_once(g_HeapOnce, [] {
        GC_set_no_dls(1);
        GC_set_min_bytes_allocd(kHeapMinBytesBetweenCollections);
        GC_set_markers_count(kHeapMarkerThreads);
        GC_set_all_interior_pointers(1);
        GC_set_finalize_on_demand(1);
        GC_INIT();
        AddProgramStaticsAsRoots();
        GC_allow_register_threads();
        g_HeapReady.store(true, std::memory_order_release);
    });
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

int32_t RunPendingFinalizers()
{
    if (!CurrentThread::IsMainThread())
        return 0;
    return GC_invoke_finalizers();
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
