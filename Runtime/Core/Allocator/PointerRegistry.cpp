#include "Runtime/Core/Allocator/PointerRegistry.h"

#include <cstdlib>

// Levels indexed by the lower 32 address bits: 25-31, 18-24, 13-17, then a leaf of 16 words
// (bits 9-12) with one bit per granule (bits 4-8).
namespace
{
struct Leaf
{
    uint32_t count;
    uint32_t words[16];
};

template<class Child, size_t N>
struct Node
{
    uint32_t count;
    Child* children[N];
};

using Level3 = Node<Leaf, 32>;
using Level2 = Node<Level3, 128>;
using Root = Node<Level2, 128>;

struct Path
{
    uint32_t rootIndex, level2Index, level3Index, word, bit;
};

Path PathOf(const void* pointer)
{
    uint32_t lower = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
    return { (lower >> 25) & 127, (lower >> 18) & 127, (lower >> 13) & 31, (lower >> 9) & 15, (lower >> 4) & 31 };
}

uint32_t UpperOf(const void* pointer) { return static_cast<uint32_t>(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)) >> 32); }

template<class T>
T* GetOrCreate(T*& slot, size_t& nodeBytes)
{
    if (slot == nullptr)
    {
        slot = static_cast<T*>(std::calloc(1, sizeof(T)));
        if (slot != nullptr)
            nodeBytes += sizeof(T);
    }
    return slot;
}

template<class T>
void ReleaseIfEmpty(T*& slot, size_t& nodeBytes)
{
    if (slot->count != 0)
        return;
    std::free(slot);
    slot = nullptr;
    nodeBytes -= sizeof(T);
}
}

struct PointerRegistry::Region
{
    uint32_t upper;
    Root* root;
};

PointerRegistry::~PointerRegistry()
{
    for (size_t r = 0; r < m_RegionCount; ++r)
    {
        Root* root = m_Regions[r].root;
        if (root == nullptr)
            continue;
        for (Level2* level2 : root->children)
        {
            if (level2 == nullptr)
                continue;
            for (Level3* level3 : level2->children)
            {
                if (level3 == nullptr)
                    continue;
                for (Leaf* leaf : level3->children)
                    std::free(leaf);
                std::free(level3);
            }
            std::free(level2);
        }
        std::free(root);
    }
    std::free(m_Regions);
}

PointerRegistry::Region* PointerRegistry::FindRegion(uint32_t upper) const
{
    for (size_t r = 0; r < m_RegionCount; ++r)
        if (m_Regions[r].upper == upper)
            return &m_Regions[r];
    return nullptr;
}

PointerRegistry::Region* PointerRegistry::FindOrAddRegion(uint32_t upper)
{
    if (Region* region = FindRegion(upper))
        return region;
    if (m_RegionCount == m_RegionCapacity)
    {
        size_t capacity = m_RegionCapacity == 0 ? 8 : m_RegionCapacity * 2;
        Region* grown = static_cast<Region*>(std::realloc(m_Regions, capacity * sizeof(Region)));
        if (grown == nullptr)
            return nullptr;
        m_NodeBytes += (capacity - m_RegionCapacity) * sizeof(Region);
        m_Regions = grown;
        m_RegionCapacity = capacity;
    }
    m_Regions[m_RegionCount] = { upper, nullptr };
    return &m_Regions[m_RegionCount++];
}

bool PointerRegistry::Insert(const void* pointer)
{
    Region* region = FindOrAddRegion(UpperOf(pointer));
    if (region == nullptr)
        return false;
    Path path = PathOf(pointer);
    Root* root = GetOrCreate(region->root, m_NodeBytes);
    Level2* level2 = root ? GetOrCreate(root->children[path.rootIndex], m_NodeBytes) : nullptr;
    Level3* level3 = level2 ? GetOrCreate(level2->children[path.level2Index], m_NodeBytes) : nullptr;
    Leaf* leaf = level3 ? GetOrCreate(level3->children[path.level3Index], m_NodeBytes) : nullptr;
    if (leaf == nullptr)
    {
        // Out of node memory: drop whatever empty nodes were just made.
        if (level3 != nullptr)
            ReleaseIfEmpty(level2->children[path.level2Index], m_NodeBytes);
        if (level2 != nullptr)
            ReleaseIfEmpty(root->children[path.rootIndex], m_NodeBytes);
        if (root != nullptr)
            ReleaseIfEmpty(region->root, m_NodeBytes);
        return false;
    }
    uint32_t mask = 1u << path.bit;
    if ((leaf->words[path.word] & mask) != 0)
        return true;
    leaf->words[path.word] |= mask;
    ++leaf->count;
    ++level3->count;
    ++level2->count;
    ++root->count;
    return true;
}

bool PointerRegistry::Remove(const void* pointer)
{
    if (!Contains(pointer))
        return false;
    Region* region = FindRegion(UpperOf(pointer));
    Path path = PathOf(pointer);
    Root*& root = region->root;
    Level2*& level2 = root->children[path.rootIndex];
    Level3*& level3 = level2->children[path.level2Index];
    Leaf*& leaf = level3->children[path.level3Index];
    leaf->words[path.word] &= ~(1u << path.bit);
    --leaf->count;
    --level3->count;
    --level2->count;
    --root->count;
    ReleaseIfEmpty(leaf, m_NodeBytes);
    ReleaseIfEmpty(level3, m_NodeBytes);
    ReleaseIfEmpty(level2, m_NodeBytes);
    ReleaseIfEmpty(root, m_NodeBytes);
    return true;
}

bool PointerRegistry::Contains(const void* pointer) const
{
    const Region* region = FindRegion(UpperOf(pointer));
    if (region == nullptr || region->root == nullptr)
        return false;
    Path path = PathOf(pointer);
    const Level2* level2 = region->root->children[path.rootIndex];
    const Level3* level3 = level2 ? level2->children[path.level2Index] : nullptr;
    const Leaf* leaf = level3 ? level3->children[path.level3Index] : nullptr;
    return leaf != nullptr && (leaf->words[path.word] & (1u << path.bit)) != 0;
}
