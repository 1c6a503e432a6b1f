/*
 * Allocates and frees the records that a blend tree evaluation works with. A create function hands
 * back either a complete record or null, having released whatever it had already obtained. A
 * record must be destroyed with the allocator that created it, as the record does not remember it.
 */
#include "Runtime/Kinemo/BlendTreeWorkspace.h"

#include "Runtime/Kinemo/KinemoArrays.h"

namespace kinemo
{
BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator)
{
    return allocator.Construct<BlendTreeInput>();
}

void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    DeallocateIfSet(input, allocator);
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = allocator.Construct<BlendTreeOutput>();
    // A capacity of 0 is valid and gives a record without a leaf array.
    if (output == nullptr || leafCapacity == 0)
        return output;
    output->m_Leaves = static_cast<BlendTreeLeaf*>(allocator.Allocate(leafCapacity * sizeof(BlendTreeLeaf), alignof(BlendTreeLeaf)));
    if (output->m_Leaves == nullptr)
    {
        allocator.Deallocate(output);
        return nullptr;
    }
    // The allocated memory is raw, so each leaf is constructed in place to get its default values.
    for (uint32_t i = 0; i < leafCapacity; ++i)
        new (output->m_Leaves + i) BlendTreeLeaf();
    output->m_LeafCapacity = leafCapacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The array goes first, because its pointer is stored in the record.
    DeallocateIfSet(output->m_Leaves, allocator);
    allocator.Deallocate(output);
}

BlendTreeMemory* CreateBlendTreeMemory(uint32_t nodeCount, memory::Allocator& allocator)
{
    BlendTreeMemory* blendMemory = allocator.Construct<BlendTreeMemory>();
    if (blendMemory == nullptr || nodeCount == 0)
        return blendMemory;
    blendMemory->m_NodeWeights = AllocateZeroedArray<float>(nodeCount, allocator);
    // One slot per node is enough for any inner node whose children are distinct nodes of the
    // tree.
    blendMemory->m_ChildWeights = AllocateZeroedArray<float>(nodeCount, allocator);
    blendMemory->m_NeighborScratch = AllocateZeroedArray<int32_t>(nodeCount, allocator);
    blendMemory->m_PairScratch = AllocateZeroedArray<float>(nodeCount * 2, allocator);
    blendMemory->m_NodeCapacity = nodeCount;
    // The four allocations are tested together, since the destroy function skips those that
    // failed.
    if (blendMemory->m_NodeWeights == nullptr || blendMemory->m_ChildWeights == nullptr ||
        blendMemory->m_NeighborScratch == nullptr || blendMemory->m_PairScratch == nullptr)
    {
        DestroyBlendTreeMemory(blendMemory, allocator);
        return nullptr;
    }
    return blendMemory;
}

void DestroyBlendTreeMemory(BlendTreeMemory* blendMemory, memory::Allocator& allocator)
{
    if (blendMemory == nullptr)
        return;
    DeallocateIfSet(blendMemory->m_PairScratch, allocator);
    DeallocateIfSet(blendMemory->m_NeighborScratch, allocator);
    DeallocateIfSet(blendMemory->m_ChildWeights, allocator);
    DeallocateIfSet(blendMemory->m_NodeWeights, allocator);
    allocator.Deallocate(blendMemory);
}
}
