/*
 * Owns the flattened nodes of a pass and hands out the page memory their data lives in, releasing
 * what the nodes hold at destruction.
 */
#include "Runtime/RenderNodes/RenderNodeQueue.h"

#include <algorithm>

#include "Runtime/RenderNodes/RenderNodeMaterials.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

RenderNodeQueue::RenderNodeQueue(MemoryLabel label) : m_Nodes(label), m_PageAllocator(label, "RenderNodeQueue") {}

RenderNodeQueue::~RenderNodeQueue()
{
    for (int i = 0; i < GetSize(); ++i)
    {
        RenderNode& node = m_Nodes[i];
        // Cleanup runs while the node's property sheet and materials are still held, so a callback
        // may read them.
        if (node.cleanup != nullptr)
            node.cleanup(*this, i);
        if (node.rendererData.propertySheet != nullptr)
            node.rendererData.propertySheet->Release();
        ReleaseNodeMaterials(node);
    }
}

void RenderNodeQueue::SetCounts(int nodeCount, int projectorNodeCount)
{
    m_NodeCount = nodeCount;
    m_ProjectorNodeCount = projectorNodeCount;
    // Nodes added by growing stay uninitialised until a caller fills them.
    m_Nodes.resize_uninitialized(static_cast<size_t>(nodeCount + projectorNodeCount));
}

void* AllocateNodeData(PageCursor& cursor, uint32_t size)
{
    const uint32_t rounded = (size + 7u) & ~7u;
    // A request never straddles pages: 20 bytes round up to 24, and with 16 left a new page
    // starts.
    if (cursor.page == nullptr || cursor.used + rounded > cursor.pageSize)
    {
        cursor.StartPage(std::max(rounded, PageAllocator::kDefaultPageSize));
        if (cursor.page == nullptr)
        {
            // A refused page must not be written through: the next request asks again.
            cursor.pageSize = 0;
            return nullptr;
        }
    }
    void* data = cursor.page + cursor.used;
    cursor.used += rounded;
    return data;
}
