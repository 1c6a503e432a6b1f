#include "Runtime/Core/Allocator/PointerRegistry.h"

#include <cstdlib>

// Levels indexed by the lower 32 address bits: 25-31, 18-24, 13-17, then a leaf with one byte per
// granule (bits 4-12). A byte rather than a bit, so that marking a block is a plain store: no
// locked instruction on the allocation path, and threads marking neighbouring blocks never undo
// each other's marks.
namespace
{
struct Leaf
{
    std::atomic<uint8_t> granules[512];
};

template<class Child, size_t N>
struct Node
{
    std::atomic<Child*> children[N];
};

using Level3 = Node<Leaf, 32>;
using Level2 = Node<Level3, 128>;

struct Path
{
    uint32_t rootIndex, level2Index, level3Index;
};

Path PathOf(const void* pointer)
{
    uint32_t lower = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
    return { (lower >> 25) & 127, (lower >> 18) & 127, (lower >> 13) & 31 };
}

uint64_t UpperOf(const void* pointer) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)) >> 32; }

// The node (or array of count nodes) in the slot, made zeroed and published when missing; when
// another thread publishes first, its node is used and ours goes back.
template<class T>
T* GetOrCreate(std::atomic<T*>& slot, std::atomic<size_t>& nodeBytes, size_t count = 1)
{
    T* child = slot.load(std::memory_order_acquire);
    if (child != nullptr)
        return child;
    T* made = static_cast<T*>(std::calloc(count, sizeof(T)));
    if (made == nullptr)
        return nullptr;
    if (!slot.compare_exchange_strong(child, made, std::memory_order_acq_rel, std::memory_order_acquire))
    {
        std::free(made);
        return child;
    }
    nodeBytes.fetch_add(count * sizeof(T), std::memory_order_relaxed);
    return made;
}

template<class T>
T* Get(const std::atomic<T*>& slot)
{
    return slot.load(std::memory_order_acquire);
}
}

struct PointerRegistry::Root : Node<Level2, 128>
{
};

namespace
{
constexpr uintptr_t kLeafSpan = 8192;

// The leaf a thread used last, per thread: blocks freed and made together lie close, so most
// lookups skip the walk. Nodes live as long as their registry, and a registry's identifier is
// never reused, so an entry can never point at a freed leaf of a live registry.
struct LastLeaf
{
    uint64_t registry = 0;
    uintptr_t base = 0;
    Leaf* leaf = nullptr;
};
thread_local LastLeaf t_LastLeaf;
std::atomic<uint64_t> g_NextRegistryIdentifier { 1 };

std::atomic<uint8_t>* GranuleIn(Leaf* leaf, const void* pointer)
{
    return &leaf->granules[(reinterpret_cast<uintptr_t>(pointer) >> 4) & (kLeafSpan / 16 - 1)];
}

uintptr_t LeafBaseOf(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer) & ~(kLeafSpan - 1); }
}

PointerRegistry::PointerRegistry() : m_Identifier(g_NextRegistryIdentifier.fetch_add(1, std::memory_order_relaxed)) {}

PointerRegistry::~PointerRegistry()
{
    std::atomic<Root*>* regions = m_Regions.load();
    if (regions == nullptr)
        return;
    for (size_t r = 0; r < kRegionCount; ++r)
    {
        Root* root = regions[r].load();
        if (root == nullptr)
            continue;
        for (auto& level2Slot : root->children)
        {
            Level2* level2 = level2Slot.load();
            if (level2 == nullptr)
                continue;
            for (auto& level3Slot : level2->children)
            {
                Level3* level3 = level3Slot.load();
                if (level3 == nullptr)
                    continue;
                for (auto& leaf : level3->children)
                    std::free(leaf.load());
                std::free(level3);
            }
            std::free(level2);
        }
        std::free(root);
    }
    std::free(regions);
}

std::atomic<uint8_t>* PointerRegistry::FindGranule(const void* pointer) const
{
    LastLeaf& last = t_LastLeaf;
    if (last.registry == m_Identifier && last.base == LeafBaseOf(pointer))
        return GranuleIn(last.leaf, pointer);
    uint64_t upper = UpperOf(pointer);
    std::atomic<Root*>* regions = m_Regions.load(std::memory_order_acquire);
    if (regions == nullptr || upper >= kRegionCount)
        return nullptr;
    Root* root = Get(regions[upper]);
    if (root == nullptr)
        return nullptr;
    Path path = PathOf(pointer);
    Level2* level2 = Get(root->children[path.rootIndex]);
    Level3* level3 = level2 ? Get(level2->children[path.level2Index]) : nullptr;
    Leaf* leaf = level3 ? Get(level3->children[path.level3Index]) : nullptr;
    if (leaf == nullptr)
        return nullptr;
    last = LastLeaf { m_Identifier, LeafBaseOf(pointer), leaf };
    return GranuleIn(leaf, pointer);
}

std::atomic<uint8_t>* PointerRegistry::FindOrAddGranule(const void* pointer)
{
    if (std::atomic<uint8_t>* granule = FindGranule(pointer))
        return granule;
    uint64_t upper = UpperOf(pointer);
    if (upper >= kRegionCount)
        return nullptr;
    std::atomic<Root*>* regions = GetOrCreate(m_Regions, m_NodeBytes, kRegionCount);
    if (regions == nullptr)
        return nullptr;
    Path path = PathOf(pointer);
    Root* root = GetOrCreate(regions[upper], m_NodeBytes);
    Level2* level2 = root ? GetOrCreate(root->children[path.rootIndex], m_NodeBytes) : nullptr;
    Level3* level3 = level2 ? GetOrCreate(level2->children[path.level2Index], m_NodeBytes) : nullptr;
    Leaf* leaf = level3 ? GetOrCreate(level3->children[path.level3Index], m_NodeBytes) : nullptr;
    return leaf ? GranuleIn(leaf, pointer) : nullptr;
}

bool PointerRegistry::Insert(const void* pointer)
{
    std::atomic<uint8_t>* granule = FindOrAddGranule(pointer);
    if (granule == nullptr)
        return false;
    granule->store(1, std::memory_order_release);
    return true;
}

// A block is freed by one thread; a second free of it after the first is refused. (Two threads
// racing to free one block is a fault of the caller that this does not referee.)
bool PointerRegistry::Remove(const void* pointer)
{
    std::atomic<uint8_t>* granule = FindGranule(pointer);
    if (granule == nullptr || granule->load(std::memory_order_acquire) == 0)
        return false;
    granule->store(0, std::memory_order_release);
    return true;
}

bool PointerRegistry::Contains(const void* pointer) const
{
    const std::atomic<uint8_t>* granule = FindGranule(pointer);
    return granule != nullptr && granule->load(std::memory_order_acquire) != 0;
}
