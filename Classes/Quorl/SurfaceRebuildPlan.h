#pragma once
#include <cstdint>

#include "Classes/Quorl/DisplaySurface.h"

// Which parts of a display surface a rebuild makes again.
struct SurfaceRebuildPlan
{
    bool screen = false;
    bool target = false;
    bool depth = false;
    bool engineSurfaces = false;
    bool operator==(const SurfaceRebuildPlan&) const = default;
};

// Compares the requested parameters and the screen's new pixel size with what the surface has:
// the screen buffer follows the screen size (or is made when there is none); the target follows
// the screen size, the rendering size, multisampling and the video texture cache; depth follows
// the sizes, multisampling and the depth switch; the engine's records follow any new buffer.
// sRGB alone changes nothing here.
SurfaceRebuildPlan PlanSurfaceRebuild(const QuorlDisplaySurfaceBase& surface, bool hasScreenBuffer, const RenderingSurfaceParams& params,
                                      uint32_t newSystemWidth, uint32_t newSystemHeight, bool supportsMSAA);
// Stores the parameters and sizes in the surface the way the rebuild then builds it.
void StoreSurfaceParams(QuorlDisplaySurfaceBase& surface, const RenderingSurfaceParams& params, uint32_t newSystemWidth,
                        uint32_t newSystemHeight, bool supportsMSAA);
