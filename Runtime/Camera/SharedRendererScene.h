#pragma once
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"

struct CullResults;

// The snapshot of one camera's culling that render loops consume, possibly on other threads: the
// visible renderers as render nodes. Visible lights and probe data join it with their systems.
class SharedRendererScene : public ThreadSharedObject
{
public:
    SharedRendererScene() : m_Queue(kMemTempJobAlloc) {}
    void Release() override;

    RenderNodeQueue& GetRenderNodeQueue() { return m_Queue; }

private:
    RenderNodeQueue m_Queue;
};

// The snapshot of the results' visible renderers (node flags: projector nodes and probe data),
// with one reference held by the caller.
SharedRendererScene* CreateSharedRendererScene(const CullResults& results);
