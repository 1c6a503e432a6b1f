/*
 * Turns one camera's culling results into a reference-counted scene. Render nodes are prepared and
 * finished first; then come the projector nodes, a copy of the probe context and the light lists.
 * Dropping the last reference frees the scene.
 */
#include "Runtime/RenderLoops/SharedRendererScene.h"

#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/RenderLoops/ProjectorNodes.h"
#include "Runtime/RenderNodes/RenderNodePreparation.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

void SharedRendererScene::Release()
{
    // The label has to match the one the scene is allocated with.
    if (DropReference())
        QUORL_DELETE(this, kMemTempJobAlloc);
}

SharedRendererScene* CreateSharedRendererScene(const CullResults& results)
{
    auto* shared = QUORL_NEW(SharedRendererScene, kMemTempJobAlloc);
    RenderNodePreparationInput input;
    for (int source = 0; source < kRendererSourceCount; ++source)
    {
        input.sources[source] = results.parameters.renderers[source];
        input.visible[source] = results.GetVisible(source);
    }
    input.lodData = results.parameters.lodResults;
    input.flags = kPrepareProjectorNodes | kPrepareProbeData;
    RenderNodeQueue& queue = shared->GetRenderNodeQueue();
    // Finished here because the projector nodes and the light lists work on the same queue.
    FinishRenderNodes(PrepareRenderNodes(queue, input));
    if ((input.flags & kPrepareProjectorNodes) != 0)
        AddProjectorNodes(queue);
    if (const ReflectionProbes* probes = ReflectionProbes::Get())
        shared->GetReflectionProbes() = probes->GetContext();
    ComputePerObjectLightLists(results.parameters.renderingPath, queue, results.activeLights, shared->GetLightLists());
    return shared;
}
