#pragma once
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/RenderLoops/PerObjectLightLists.h"

struct CullResults;

// The snapshot of one camera's culling that render loops consume, possibly on other threads: the
// visible renderers as render nodes, per node the camera's lights that reach it, and a copy of the
// reflection probes' packed data that jobs blend from.
class SharedRendererScene : public ThreadSharedObject
{
public:
    SharedRendererScene() : m_Queue(kMemTempJobAlloc) {}
    void Release() override;

    RenderNodeQueue& GetRenderNodeQueue() { return m_Queue; }
    // Computed on jobs: wait on them before reading.
    PerObjectLightLists& GetLightLists() { return m_LightLists; }
    ReflectionProbesContext& GetReflectionProbes() { return m_ReflectionProbes; }
    const ReflectionProbesContext& GetReflectionProbes() const { return m_ReflectionProbes; }

private:
    RenderNodeQueue m_Queue;
    PerObjectLightLists m_LightLists;
    ReflectionProbesContext m_ReflectionProbes;
};

// The snapshot of the results' visible renderers (node flags: projector nodes and probe data),
// with one reference held by the caller; the nodes' light lists are started on jobs.
SharedRendererScene* CreateSharedRendererScene(const CullResults& results);
