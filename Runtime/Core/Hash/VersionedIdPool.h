#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabel.h"

// Hands out ids (index | version << 24) whose version changes on every reuse of the index, so a
// stale id of a freed handle is recognised. Entry 0 is reserved: no id has index 0.
class VersionedIdPool
{
public:
    explicit VersionedIdPool(MemoryLabel label);

    uint32_t Allocate();
    uint32_t AllocateIndex() { return Allocate() & kLinkMask; }
    void Free(uint32_t id) { FreeIndex(id & kLinkMask); }
    void FreeIndex(uint32_t index);
    void FreeAll();
    bool IsValid(uint32_t id) const;
    void Clear();

    static constexpr uint32_t kLinkMask = 0x00FFFFFF; // constexpr: inline, so a use by reference links

private:
    static uint32_t VersionOf(uint32_t entry) { return entry >> 24; }

    MemoryLabel m_Label;
    std::vector<uint32_t> m_Entries;
    uint32_t m_FirstFree;
};
