#pragma once
#include <cstdint>
#include <memory>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/CullingJobOutput.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/RenderNodes/BaseRenderer.h"

// What culling found for one camera: made fresh for each camera the registry renders and handed
// from its culling to its render. Visible renderers are held as node indices per source.
struct CullResults
{
    CullResults();
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Waits for every job still running on the results.
    void WaitForJobs();
    VisibleNodeList GetVisible(int source) const { return {visibleIndices[source].data(), visibleCounts[source]}; }

    SceneCullingParameters parameters;
    dynamic_array<int32_t> visibleIndices[kRendererSourceCount];
    int32_t visibleCounts[kRendererSourceCount] = {};
    JobSetHandle sceneCullingFence;
    JobSetHandle resultSplitFence;
    // The nodes of visible renderers that receive "OnWillRenderObject", and of the visible
    // renderers of each type that has engine-wide callbacks. Nodes, not renderers: a renderer
    // removed by a script meanwhile is recognised by its node's removal mark.
    dynamic_array<const SceneNode*> willRenderNodes;
    dynamic_array<const SceneNode*> rendererTypeNodes[kRendererTypeCallbackCount];
    // The lights that touch the view, when the request culls lights.
    ActiveLights activeLights;
    // The shadow casters of the lights that cast shadows into the view, which the shadow passes
    // make and read; null when no light casts shadows into the view.
    std::unique_ptr<CullingJobOutput> shadowCulling;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    bool culled = false;
};
