/*
 * Queues per-draw property values and later folds their names into the sheet's kind ranges. Value
 * bytes go into the value buffer at once, so the merge moves only names and descriptors, two
 * parallel arrays in which kind k occupies m_Begin[k] up to m_Begin[k + 1].
 */
#include "Runtime/GfxDevice/Properties/DynamicPropertySheet.h"

#include <algorithm>
#include <cstring>

bool DynamicPropertySheet::QueueProperty(int32_t kind, int32_t name, const void* value, uint32_t valueBytes)
{
    if (!IsQueueableKind(kind))
        return false;
    int64_t offset = GrowValues(name, valueBytes);
    if (offset < 0)
        return false;
    // The data pointer is taken only after GrowValues, since growing may move the buffer.
    std::memcpy(m_Values.data() + offset, value, valueBytes);
    m_Pending.push_back({ kind, name, uint32_t(offset) });
    return true;
}

bool DynamicPropertySheet::QueueOrReplaceProperty(int32_t kind, int32_t name, const void* value, uint32_t valueBytes)
{
    // The queue stores no value size, so a replacement must have the same byte count as the value
    // first queued under this kind and name.
    for (const PendingProperty& pending : m_Pending)
        if (pending.kind == kind && pending.name == name)
        {
            std::memcpy(&MutableValueAt<uint8_t>(pending.descriptor), value, valueBytes);
            return true;
        }
    return QueueProperty(kind, name, value, valueBytes);
}

void DynamicPropertySheet::MergePendingProperties()
{
    int32_t counts[kQueueableKinds] = {};
    for (const PendingProperty& pending : m_Pending)
        if (IsQueueableKind(pending.kind))
            ++counts[pending.kind];
    int32_t queued = counts[0] + counts[1] + counts[2];
    if (queued == 0)
    {
        m_Pending.clear();
        return;
    }

    // Both arrays grow at most once, to the exact new count.
    size_t total = size_t(m_Begin[kRangeCount]) + size_t(queued);
    m_Names.resize_uninitialized(total, false);
    m_Descriptors.resize_uninitialized(total, false);

    // New starts of the ranges, and where each queueable range's new entries go.
    int32_t newBegin[kRangeCount];
    int32_t insertAt[kQueueableKinds];
    // Say kinds 0 and 1 hold 2 and 1 entries and the queue adds 1 and 2. Kind 0 then starts at 0
    // and inserts at 2, kind 1 starts at 3 and inserts at 4, and kind 2 starts at 6.
    int32_t running = 0;
    for (int kind = 0; kind < kRangeCount; ++kind)
    {
        newBegin[kind] = running;
        running += m_Begin[kind + 1] - m_Begin[kind];
        if (kind < kQueueableKinds)
        {
            insertAt[kind] = running;
            running += counts[kind];
        }
    }

    // Ranges only move up; moving the last range first copies every element before it is overwritten.
    for (int kind = kRangeCount - 1; kind >= 0; --kind)
    {
        int32_t begin = m_Begin[kind];
        int32_t end = m_Begin[kind + 1];
        if (begin == end || newBegin[kind] == begin)
            continue;
        int32_t destinationEnd = newBegin[kind] + (end - begin);
        // Source and destination overlap when the shift is shorter than the range, so the copy
        // runs from the back.
        std::copy_backward(m_Names.begin() + begin, m_Names.begin() + end, m_Names.begin() + destinationEnd);
        std::copy_backward(m_Descriptors.begin() + begin, m_Descriptors.begin() + end, m_Descriptors.begin() + destinationEnd);
    }
    // The old bounds are replaced only now because the moves above still read them.
    std::copy(std::begin(newBegin), std::end(newBegin), m_Begin);
    m_Begin[kRangeCount] = int32_t(total);

    for (const PendingProperty& pending : m_Pending)
    {
        if (!IsQueueableKind(pending.kind))
            continue;
        // Each insertion advances its kind's cursor; in the example above, the two kind 1 entries
        // land at 4 and 5.
        int32_t index = insertAt[pending.kind]++;
        m_Names[size_t(index)] = pending.name;
        m_Descriptors[size_t(index)] = pending.descriptor;
    }
    m_Pending.clear();
}
