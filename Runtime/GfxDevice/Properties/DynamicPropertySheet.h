#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

// A property queued for one draw: its value already sits in the sheet's value buffer, the
// descriptor points at it; the name joins its kind's range only at the merge.
struct PendingProperty
{
    int32_t kind;
    int32_t name;
    uint32_t descriptor;
};

// The sheet render code fills anew for every draw. Searching and shifting the ranges for every
// per-draw value costs too much, so values are written at once and their names queued; the whole
// queue joins the ranges in one pass before the sheet is handed to the device.
class DynamicPropertySheet : public ShaderPropertySheet
{
public:
    // Only floats, vectors and matrices are queued; other kinds are added to the sheet directly.
    static constexpr int32_t kQueueableKinds = kRangeMatrix + 1;
    static bool IsQueueableKind(int32_t kind) { return kind >= 0 && kind < kQueueableKinds; }

    explicit DynamicPropertySheet(MemoryLabel label = kMemTempAlloc) : ShaderPropertySheet(label), m_Pending(label) {}
    bool HasDynamicEntries() const override { return !m_Pending.empty(); }

    // Writes the value's bytes at the end of the value buffer and queues the name, without looking
    // for an earlier entry of it. False, with nothing written, for a kind that cannot be queued or
    // when the value buffer would pass 1 MiB.
    bool QueueProperty(int32_t kind, int32_t name, const void* value, uint32_t valueBytes);
    // As QueueProperty, but an entry of the name already queued since the last merge takes the new
    // value in its place: for values written more than once before a draw, which must see the last
    // (the lookups find the first entry of a name).
    bool QueueOrReplaceProperty(int32_t kind, int32_t name, const void* value, uint32_t valueBytes);

    // Moves every queued entry behind the properties its kind's range already holds, in queue order;
    // the other properties keep their order, the value buffer is untouched and the queue is emptied
    // with its storage kept. An entry of a kind outside 0-2 (the queue is public) is dropped rather
    // than written outside the kind ranges.
    void MergePendingProperties();

    dynamic_array<PendingProperty>& GetPendingProperties() { return m_Pending; }
    const dynamic_array<PendingProperty>& GetPendingProperties() const { return m_Pending; }

private:
    dynamic_array<PendingProperty> m_Pending;
};
