/*
 * Stores the targets of handles in one slot table per kind. The functions at the end check a
 * handle's kind bits, choose the table and pass it the slot number. Each table guards its slots
 * with its own mutex, and weak slots are also registered with the collector, which clears them by
 * address. Freed slots are handed out again, so a handle must not be used after it is freed: the
 * same number may by then stand for another target.
 */
#include "Platform/Vaxo/VaxoGCHandle.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "Platform/Vaxo/VaxoGCInternal.h"

namespace Vaxo
{
namespace
{
constexpr uint32_t kSlotsPerChunk = 1024;
// Slots must fit in the 29 bits above the kind. The largest usable slot is one below this value,
// which TakeSlot returns to say the table is full.
constexpr uint32_t kMaxSlots = UINT32_MAX >> 3;

bool IsWeakKind(GCHandleKind kind) { return kind == kGCHandleWeak || kind == kGCHandleWeakTrackResurrection; }

// Slots live in chunks that never move, because the collector keeps the addresses of weak slots.
// Strong chunks are scanned roots; weak chunks are plain memory the collector does not scan.
class HandleTable
{
public:
    explicit HandleTable(GCHandleKind kind) : m_Kind(kind) {}

    GCHandleId Add(VObject* target)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        uint32_t slot = TakeSlot();
        if (slot == kMaxSlots)
            return 0;
        m_Used[slot] = true;
        Store(slot, target);
        // Slot 5 of the normal kind gives (5 << 3) | 3 = 43. Adding 1 to the kind keeps slot 0 of
        // the weak table from becoming 0, which means no handle.
        return (slot << 3) | static_cast<uint32_t>(m_Kind + 1);
    }

    VObject* Get(uint32_t slot)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!InUse(slot))
            return nullptr;
        // Strong slots change only under this table's mutex, so a plain read is enough.
        if (!IsWeakKind(m_Kind))
            return *SlotAddress(slot);
        // The collector clears weak slots under its own lock.
        void* address = SlotAddress(slot);
        return static_cast<VObject*>(GC_call_with_alloc_lock(&ReadSlot, address));
    }

    void Free(uint32_t slot)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!InUse(slot))
            return;
        // Storing null first ends the collector's registration or lets go of a strong target,
        // before the slot can be reused.
        Store(slot, nullptr);
        m_Used[slot] = false;
        m_FreeSlots.push_back(slot);
    }

    void ForEachTarget(void (*visit)(VObject* target, void* userData), void* userData)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The mutex is held during visit and is not recursive, so visit must not create, read or
        // free handles of this kind.
        for (uint32_t slot = 0; slot < m_Used.size(); ++slot)
            if (m_Used[slot] && *SlotAddress(slot) != nullptr)
                visit(*SlotAddress(slot), userData);
    }

    bool IsInUse(uint32_t slot)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return InUse(slot);
    }

private:
    static void* ReadSlot(void* address) { return *static_cast<void**>(address); }

    bool InUse(uint32_t slot) const { return slot < m_Used.size() && m_Used[slot]; }
    // Slot 1030 is entry 6 of chunk 1.
    VObject** SlotAddress(uint32_t slot) { return &m_Chunks[slot / kSlotsPerChunk][slot % kSlotsPerChunk]; }

    uint32_t TakeSlot()
    {
        if (!m_FreeSlots.empty())
        {
            uint32_t slot = m_FreeSlots.back();
            m_FreeSlots.pop_back();
            return slot;
        }
        uint32_t slot = static_cast<uint32_t>(m_Used.size());
        if (slot >= kMaxSlots)
            return kMaxSlots;
        // True just when the last chunk is full, as at slot 1024. Growing m_Chunks moves the
        // pointers to the chunks, not the slots.
        if (slot % kSlotsPerChunk == 0)
            m_Chunks.push_back(NewChunk());
        m_Used.push_back(false);
        return slot;
    }

    VObject** NewChunk() const
    {
        size_t bytes = kSlotsPerChunk * sizeof(VObject*);
        // Both allocators return zeroed memory, which Store relies on: a non-null old value means
        // a registered link.
        void* chunk = IsWeakKind(m_Kind) ? std::calloc(1, bytes) : GC_MALLOC_UNCOLLECTABLE(bytes);
        return static_cast<VObject**>(chunk);
    }

    void Store(uint32_t slot, VObject* target)
    {
        VObject** address = SlotAddress(slot);
        void** link = reinterpret_cast<void**>(address);
        // A slot the collector has cleared is null and its registration is already gone, so only a
        // live one is taken back.
        if (m_Kind == kGCHandleWeak && *address != nullptr)
            GC_unregister_disappearing_link(link);
        if (m_Kind == kGCHandleWeakTrackResurrection && *address != nullptr)
            GC_unregister_long_link(link);
        *address = target;
        if (target == nullptr)
            return;
        // The collector expects target to be the start of an object it allocated.
        if (m_Kind == kGCHandleWeak)
            GC_general_register_disappearing_link(link, target);
        if (m_Kind == kGCHandleWeakTrackResurrection)
            GC_register_long_link(link, target);
    }

    GCHandleKind m_Kind;
    std::mutex m_Mutex;
    std::vector<VObject**> m_Chunks;
    std::vector<bool> m_Used;
    std::vector<uint32_t> m_FreeSlots;
};

// Never destroyed: native statics free their handles in their own destructors, which may run
// after these tables would have been, and the chunks stay reachable to the end of the process.
HandleTable& TableFor(GCHandleKind kind)
{
    // The order must follow the enum values, since kind is the index. The tables are built in
    // place because a mutex cannot be moved.
    static HandleTable* tables = new HandleTable[kGCHandleKindCount] {
        HandleTable(kGCHandleWeak), HandleTable(kGCHandleWeakTrackResurrection),
        HandleTable(kGCHandleNormal), HandleTable(kGCHandlePinned),
    };
    return tables[kind];
}

// Turns away 0 as well as the unused low values 5, 6 and 7, which would index past the tables.
bool IsValidKind(GCHandleId handle) { return (handle & 7) >= 1 && (handle & 7) <= kGCHandleKindCount; }
}

GCHandleId NewGCHandle(VObject* target, GCHandleKind kind)
{
    if (kind < 0 || kind >= kGCHandleKindCount)
        return 0;
    return TableFor(kind).Add(target);
}

void ForEachHandleTarget(GCHandleKind kind, void (*visit)(VObject* target, void* userData), void* userData)
{
    // Weak kinds are passed over without a visit, as ForEachTarget reads slots without the
    // collector's lock.
    if (kind == kGCHandleNormal || kind == kGCHandlePinned)
        TableFor(kind).ForEachTarget(visit, userData);
}

VObject* GetGCHandleTarget(GCHandleId handle)
{
    return IsValidKind(handle) ? TableFor(GetGCHandleKind(handle)).Get(handle >> 3) : nullptr;
}

void FreeGCHandle(GCHandleId handle)
{
    if (IsValidKind(handle))
        TableFor(GetGCHandleKind(handle)).Free(handle >> 3);
}

bool IsGCHandleInUse(GCHandleId handle)
{
    return IsValidKind(handle) && TableFor(GetGCHandleKind(handle)).IsInUse(handle >> 3);
}
}
