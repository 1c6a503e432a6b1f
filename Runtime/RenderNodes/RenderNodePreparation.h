#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobTypes.h"

class RenderNodePreparation;

// Preparation flags.
constexpr uint32_t kPrepareProjectorNodes = 1;
constexpr uint32_t kPrepareProbeData = 2;
// Shadow-caster pass: renderers that cast no shadows get no node.
constexpr uint32_t kPrepareShadowCasters = 4;

constexpr int kMinimumNodesPerPreparationJob = 128;
constexpr int kMaxPreparationJobs = 16;
constexpr int kRenderNodePreparerTypeCount = 16;

// The visible renderers of a pass: the five sources and what culling kept of each.
struct RenderNodePreparationInput
{
    RendererSource sources[kRendererSourceCount];
    VisibleNodeList visible[kRendererSourceCount];
    const LODCameraResult* lodData = nullptr;
    uint32_t flags = 0;
};

// One preparation job's share: positions [start, start + length) of the visible sequence (the five
// visible lists one after another), the next node index it writes, its page cursor and the
// positions it left for the main thread.
struct RenderNodePreparationSlot
{
    explicit RenderNodePreparationSlot(RenderNodeQueue& queue) : pageCursor(queue.GetPageAllocator()), deferred(kMemTempJobAlloc) {}

    RenderNodePreparation* preparation = nullptr;
    int32_t start = 0;
    int32_t length = 0;
    int32_t outputCursor = 0;
    PageCursor pageCursor;
    dynamic_array<int32_t> deferred;
};

// A kind's job preparer: flattens the renderers at positions [first, end), all of its kind,
// writing nodes at the slot's output cursor and deferring those it cannot flatten off the main
// thread. The main-thread preparer flattens one renderer (node index or -1).
using RenderNodeJobPreparer = void (*)(RenderNodePreparationSlot& slot, int first, int end, void* kindData);
using RenderNodeMainThreadPreparer = int (*)(RenderNodeQueue& queue, const RenderNodeFlattening& record, void* kindData);
using RenderNodeKindDataCreate = void* (*)();
using RenderNodeKindDataDestroy = void (*)(void* kindData);

void RegisterRenderNodePreparation(uint32_t type, RenderNodeMainThreadPreparer mainThread, RenderNodeJobPreparer job,
                                   RenderNodeKindDataCreate create, RenderNodeKindDataDestroy destroy);
// Forgets every registration.
void ClearRenderNodePreparations();

// Filling a queue in two halves: the jobs (none when nothing is visible: null), then the main
// thread's part. Finish answers whether the queue's size changed.
RenderNodePreparation* PrepareRenderNodes(RenderNodeQueue& queue, const RenderNodePreparationInput& input);
bool FinishRenderNodes(RenderNodePreparation* preparation);

// What a preparer reads of a position.
BaseRenderer& GetPreparedRenderer(const RenderNodePreparationSlot& slot, int position);
float GetPreparedLODFade(const RenderNodePreparationSlot& slot, int position);
RenderNodeQueue& GetPreparedQueue(const RenderNodePreparationSlot& slot);
