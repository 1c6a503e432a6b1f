#pragma once
#include "Runtime/Camera/Cameras/CullResults.h"

// Range sizes of the culling jobs.
constexpr int kMinimumNodesPerCullingJob = 256;
constexpr int kMinimumNodesPerResultSplitJob = 500;

// Schedules the culling of every non-empty renderer source of the parameters into the results'
// visible lists (index order kept, ranges compacted by a combine step); the fence is the results'
// scene-culling fence. Runs inline when there is no job queue.
void ScheduleSceneCulling(CullResults& results);
// After the scene culling: collects the visible renderers that want "OnWillRenderObject" or whose
// type has engine-wide callbacks into the results' lists.
void ScheduleResultSplit(CullResults& results);
