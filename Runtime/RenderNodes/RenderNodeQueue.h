#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Core/Allocator/PageAllocator.h"
#include "Runtime/Core/Containers/dynamic_array.h"

// The flattened renderers of one render pass, and the pages their data (material records, subset
// indices, per-kind draw data) lives in. Destroying the queue releases what its nodes hold.
class RenderNodeQueue
{
public:
    explicit RenderNodeQueue(MemoryLabel label);
    ~RenderNodeQueue();
    RenderNodeQueue(const RenderNodeQueue&) = delete;
    RenderNodeQueue& operator=(const RenderNodeQueue&) = delete;

    RenderNode& GetNode(int index) { return m_Nodes[index]; }
    const RenderNode& GetNode(int index) const { return m_Nodes[index]; }
    // Renderer nodes, then projector nodes.
    int GetSize() const { return static_cast<int>(m_Nodes.size()); }
    int GetNodeCount() const { return m_NodeCount; }
    int GetProjectorNodeCount() const { return m_ProjectorNodeCount; }

    dynamic_array<RenderNode>& GetNodes() { return m_Nodes; }
    PageAllocator& GetPageAllocator() { return m_PageAllocator; }
    void SetCounts(int nodeCount, int projectorNodeCount);

private:
    dynamic_array<RenderNode> m_Nodes;
    PageAllocator m_PageAllocator;
    int32_t m_NodeCount = 0;
    int32_t m_ProjectorNodeCount = 0;
};

// Takes size bytes (rounded up to 8) from the cursor's page, starting a page of max(size, 32 KB)
// when they do not fit. Null when the page allocator refuses the page: the caller writes nothing.
void* AllocateNodeData(PageCursor& cursor, uint32_t size);
