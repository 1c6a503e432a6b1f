#include "Runtime/Camera/RenderNodeMaterials.h"

#include "Runtime/Camera/RenderNodeQueue.h"

namespace
{
constexpr int32_t kDefaultRenderQueue = -1;
}

bool FillNodeMaterials(RenderNode& node, BaseRenderer& renderer, PageCursor& cursor)
{
    const int count = renderer.GetMaterialCount();
    node.materialCount = count;
    node.materials = nullptr;
    node.subsetIndices = nullptr;
    if (count < 1)
        return true;
    auto* materials = static_cast<RenderNodeMaterial*>(AllocateNodeData(cursor, sizeof(RenderNodeMaterial) * count));
    auto* subsets = static_cast<uint32_t*>(AllocateNodeData(cursor, sizeof(uint32_t) * count));
    if (materials == nullptr || subsets == nullptr)
    {
        node.materialCount = 0;
        return false;
    }
    // Material shared data joins the records with the material system's shared records; until
    // then a node carries each slot's render queue and sub-mesh only.
    for (int i = 0; i < count; ++i)
    {
        materials[i] = RenderNodeMaterial{nullptr, kDefaultRenderQueue};
        subsets[i] = static_cast<uint32_t>(renderer.GetSubsetIndex(i));
    }
    node.materials = materials;
    node.subsetIndices = subsets;
    return true;
}

void ReleaseNodeMaterials(RenderNode& node)
{
    node.materials = nullptr;
    node.materialCount = 0;
}
