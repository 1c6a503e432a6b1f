#pragma once
#include <cstddef>
#include <cstdint>

// A sparse bitmap of live block addresses, one bit per 16-byte granule, so that an allocator can
// answer "is this one of my blocks" for any pointer without touching the pointer's memory.
// Each 4 GB region (upper 32 address bits) has its own four-level tree; the region table grows as
// the heap spreads over more of the address space. Nodes come zeroed from the platform heap and
// are released when their last pointer goes. Not thread-safe: the owner locks.
class PointerRegistry
{
public:
    PointerRegistry() = default;
    ~PointerRegistry();
    PointerRegistry(const PointerRegistry&) = delete;
    PointerRegistry& operator=(const PointerRegistry&) = delete;

    // False when the node memory could not be obtained (the pointer stays unregistered).
    bool Insert(const void* pointer);
    // False when the pointer was not registered.
    bool Remove(const void* pointer);
    bool Contains(const void* pointer) const;

    // Bytes of tree nodes and region table currently held.
    size_t GetBookkeepingBytes() const { return m_NodeBytes; }

private:
    struct Region;
    Region* FindRegion(uint32_t upper) const;
    Region* FindOrAddRegion(uint32_t upper);

    Region* m_Regions = nullptr;
    size_t m_RegionCount = 0;
    size_t m_RegionCapacity = 0;
    size_t m_NodeBytes = 0;
};
