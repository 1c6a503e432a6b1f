/*
 * Answers the per-object questions of the deferred passes: which sub-shader to use, in what order
 * to draw, and whether an object is lightmapped or out of shadow range. The sort yields indices
 * and leaves the object list untouched, so entries are still addressed by their place in that
 * list.
 */
#include "Runtime/RenderLoops/DeferredObjects.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/RenderLoops/CompareRenderObjects.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/SortRenderEntries.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"

int32_t FindDeferredSubShader(const RenderObjectEntry& entry, int32_t lightMode)
{
    // The entry's own index wins and is returned without checking the shader or the light mode.
    if (entry.subShaderIndex >= 0)
        return entry.subShaderIndex;
    const Glazework::ParsedShader* parsed = entry.shader != nullptr ? entry.shader->GetParsedForm() : nullptr;
    const int32_t active = entry.shader != nullptr ? entry.shader->GetActiveSubShaderIndex() : -1;
    if (parsed == nullptr || active < 0 || size_t(active) >= parsed->subShaders.size())
        return -1;
    const auto& passes = parsed->subShaders[size_t(active)]->passes;
    const bool has = std::any_of(passes.begin(), passes.end(), [&](const Glazework::Pass* pass) { return pass->GetLightMode() == lightMode; });
    return has ? active : -1;
}

namespace
{
// The objects' order with ties kept in list order: a strict total order, so the sort gives the same
// result on any number of workers.
struct DeferredObjectOrder
{
    CompareRenderObjects less;
    const RenderObjectList* objects;

    bool operator()(int32_t a, int32_t b) const
    {
        const RenderObjectEntry& x = (*objects)[size_t(a)];
        const RenderObjectEntry& y = (*objects)[size_t(b)];
        if (less(x, y))
            return true;
        // Entries that compare equal fall back to their index: for equal entries 3 and 7, (3, 7)
        // is true and (7, 3) false.
        return !less(y, x) && a < b;
    }
};
}

bool UsesDeferredDistanceSort(const Camera& camera)
{
    return camera.GetOpaqueSortMode() != 2;
}

dynamic_array<int32_t> SortDeferredObjects(const RenderNodeQueue& nodes, const RenderObjectList& objects, bool distanceSort)
{
    dynamic_array<int32_t> order(kMemTempAlloc);
    for (size_t i = 0; i < objects.size(); ++i)
        order.push_back(int32_t(i));
    // The comparer points into the caller's nodes and objects, which must stay unchanged until the
    // wait is over.
    SortRenderEntriesAndWait(order.data(), order.size(), DeferredObjectOrder{{&nodes, distanceSort}, &objects});
    return order;
}

bool IsLightmapped(const RenderNode& node)
{
    // Only this index counts; an object with just a dynamic lightmap index is not lightmapped
    // here.
    return node.rendererData.lightmapIndex < kLightmapIndexNotBaked;
}

bool IsBeyondShadowDistance(const RenderLoopContext& context, const RenderObjectEntry& entry, const RenderNode& node,
                            float shadowDistance)
{
    const float depth = entry.negViewDepth;
    const Vector3f& extent = node.rendererData.worldBounds.m_Extent;
    const Matrix4x4f& view = context.worldToCamera;
    // Half the length the world box covers along the view axis. Extent (1, 2, 3) against a view
    // row of (0, 0, -1) reaches 3, so at depth 50 the near side is at 47: beyond a distance of 40,
    // but not beyond 48.
    const float reach = std::fabs(view.Get(2, 0)) * extent.x + std::fabs(view.Get(2, 1)) * extent.y + std::fabs(view.Get(2, 2)) * extent.z;
    return shadowDistance < depth && shadowDistance < depth - reach;
}
