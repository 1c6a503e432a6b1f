#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// A sparse map of live block addresses, one byte per 16-byte granule, so that an allocator can
// answer "is this one of my blocks" for any pointer without touching the pointer's memory.
// Each 4 GB region (upper address bits) has its own four-level tree under a table indexed by
// the region. Safe to use from any number of threads without a lock: nodes are published with a
// compare-and-swap and a block is marked and cleared with a plain store to its own byte. Nodes come zeroed from the platform heap
// and stay until the registry goes, so a reader never meets a freed node; the heap hands the same
// addresses out again, so the nodes are reused rather than grown.
class PointerRegistry
{
public:
    PointerRegistry();
    ~PointerRegistry();
    PointerRegistry(const PointerRegistry&) = delete;
    PointerRegistry& operator=(const PointerRegistry&) = delete;

    // False when the node memory could not be obtained or the address lies outside the 48-bit
    // user address space (the pointer stays unregistered).
    bool Insert(const void* pointer);
    // False when the pointer was not registered.
    bool Remove(const void* pointer);
    bool Contains(const void* pointer) const;

    // Bytes of tree nodes and region table currently held.
    size_t GetBookkeepingBytes() const { return m_NodeBytes.load(std::memory_order_relaxed); }

    // 4 GB regions of the 48-bit address space.
    static constexpr size_t kRegionCount = size_t(1) << 16;

private:
    struct Root;
    std::atomic<uint8_t>* FindGranule(const void* pointer) const;
    std::atomic<uint8_t>* FindOrAddGranule(const void* pointer);

    const uint64_t m_Identifier;
    std::atomic<std::atomic<Root*>*> m_Regions { nullptr };
    std::atomic<size_t> m_NodeBytes { 0 };
};
