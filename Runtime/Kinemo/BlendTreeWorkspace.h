#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

// The run-time records of one blend tree evaluation: what it reads, the weighted leaves it
// produces and its per-node scratch.
namespace kinemo
{
struct BlendTreeInput
{
    const ValueArrayConstant* m_ParameterConstant = nullptr;
    const ValueArray* m_Parameters = nullptr;
};

struct BlendTreeLeaf
{
    float weight = 0.0f;
    uint32_t clipId = 0; // 0xFFFFFFFF: no leaf in this record
    float inverseDuration = 1.0f;
    uint8_t mirror = 0;
    float cycleOffset = 0.0f;
    uint32_t leafIndex = 0;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves = nullptr;
    uint32_t m_LeafCapacity = 0;
    float m_Duration = 0.0f;
};

// Scratch for trees of at most m_NodeCapacity nodes.
struct BlendTreeMemory
{
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    int32_t* m_NeighborScratch = nullptr;
    float* m_PairScratch = nullptr; // two floats per node
    uint32_t m_NodeCapacity = 0;
};

// Each create returns null when no memory is left; each destroy accepts null.
BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeMemory* CreateBlendTreeMemory(uint32_t nodeCount, memory::Allocator& allocator);
void DestroyBlendTreeMemory(BlendTreeMemory* blendMemory, memory::Allocator& allocator);
}
