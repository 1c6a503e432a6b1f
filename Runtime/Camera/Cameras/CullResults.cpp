/*
 * Puts the result arrays on the temporary job allocator and makes destruction wait for the jobs
 * that may still use them.
 */
#include "Runtime/Camera/Cameras/CullResults.h"

#include "Runtime/Core/Jobs/JobSystem.h"

CullResults::CullResults()
{
    for (dynamic_array<int32_t>& indices : visibleIndices)
        indices.set_memory_label(kMemTempJobAlloc);
    willRenderNodes.set_memory_label(kMemTempJobAlloc);
    for (dynamic_array<const SceneNode*>& list : rendererTypeNodes)
        list.set_memory_label(kMemTempJobAlloc);
}

CullResults::~CullResults()
{
    // Members are freed after this body, so running jobs must finish first.
    WaitForJobs();
}

void CullResults::WaitForJobs()
{
    WaitForJobSet(sceneCullingFence);
    WaitForJobSet(resultSplitFence);
    if (shadowCulling != nullptr)
        shadowCulling->WaitForJobs();
}
