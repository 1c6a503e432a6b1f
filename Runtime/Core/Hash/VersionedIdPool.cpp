/*
 * One array serves as id table and free list. The low 24 bits of a live entry are its own index,
 * those of a free entry the next free index; the top byte keeps the version in both states.
 */
#include "Runtime/Core/Hash/VersionedIdPool.h"

VersionedIdPool::VersionedIdPool(MemoryLabel label)
    : m_Label(label)
    , m_Entries(1, kLinkMask)
    , m_FirstFree(1)
{
}

uint32_t VersionedIdPool::Allocate()
{
    const uint32_t index = m_FirstFree;
    // The free list has run out. The new entry links to the index after it, so m_FirstFree equals
    // the size again afterwards.
    if (index == m_Entries.size())
        m_Entries.push_back((index + 1) & kLinkMask);
    const uint32_t entry = m_Entries[index];
    m_FirstFree = entry & kLinkMask;
    // The first id of index 1 is 0x01000001; after 255 the version wraps to 0.
    const uint32_t version = (VersionOf(entry) + 1) & 0xFF;
    m_Entries[index] = index | version << 24;
    return m_Entries[index];
}

void VersionedIdPool::FreeIndex(uint32_t index)
{
    if (index == 0 || index >= m_Entries.size())
        return;
    // The version stays in the entry so that the next Allocate can raise it.
    m_Entries[index] = m_FirstFree | VersionOf(m_Entries[index]) << 24;
    m_FirstFree = index;
}

void VersionedIdPool::FreeAll()
{
    for (uint32_t i = 1; i < m_Entries.size(); ++i)
    {
        if ((m_Entries[i] & kLinkMask) == i)
            FreeIndex(i);
    }
}

bool VersionedIdPool::IsValid(uint32_t id) const
{
    const uint32_t index = id & kLinkMask;
    return index != 0 && index < m_Entries.size() && m_Entries[index] == id;
}

void VersionedIdPool::Clear()
{
    std::vector<uint32_t>().swap(m_Entries);
    m_FirstFree = 0xFFFFFFFFu;
}
