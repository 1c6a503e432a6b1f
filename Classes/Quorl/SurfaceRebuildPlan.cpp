/*
 * Decides which buffers of a display surface must be made again and stores the new settings in it.
 * PlanSurfaceRebuild compares the request with the surface's present values, so it has to run
 * before StoreSurfaceParams overwrites them.
 */
#include "Classes/Quorl/SurfaceRebuildPlan.h"

namespace
{
bool TargetSizeChanged(int32_t requested, uint32_t target, uint32_t oldSystem)
{
    // A request of 0 or less means the screen's own size, so the target is compared with the old
    // screen size. With a target of 1280 and a screen of 1920, a request of 1280 is no change, but
    // 0 is one.
    return requested > 0 ? static_cast<uint32_t>(requested) != target : target != oldSystem;
}
}

SurfaceRebuildPlan PlanSurfaceRebuild(const QuorlDisplaySurfaceBase& surface, bool hasScreenBuffer, const RenderingSurfaceParams& params,
                                      uint32_t newSystemWidth, uint32_t newSystemHeight, bool supportsMSAA)
{
    const bool systemSize = newSystemWidth != surface.systemWidth || newSystemHeight != surface.systemHeight;
    const bool targetSize = TargetSizeChanged(params.renderingWidth, surface.targetWidth, surface.systemWidth) ||
                            TargetSizeChanged(params.renderingHeight, surface.targetHeight, surface.systemHeight);
    // Without multisampling support the requested count is ignored, which matches the 0 that
    // StoreSurfaceParams keeps.
    const bool msaa = supportsMSAA && params.msaaSampleCount != surface.msaaSampleCount;
    const bool cache = params.useVideoTextureCache != surface.useVideoTextureCache;
    const bool depthFlag = params.disableDepthAndStencil != surface.disableDepthAndStencil;
    SurfaceRebuildPlan plan;
    plan.screen = systemSize || !hasScreenBuffer;
    // The depth switch alone leaves the target as it is, just as the texture cache alone leaves
    // the depth buffer.
    plan.target = systemSize || targetSize || msaa || cache;
    plan.depth = systemSize || targetSize || msaa || depthFlag;
    // A new depth buffer is rebound too: the engine's depth record would otherwise name the old
    // renderbuffer, or stay a placeholder (never cleared) once depth is switched back on.
    plan.engineSurfaces = plan.screen || plan.target || plan.depth;
    return plan;
}

void StoreSurfaceParams(QuorlDisplaySurfaceBase& surface, const RenderingSurfaceParams& params, uint32_t newSystemWidth,
                        uint32_t newSystemHeight, bool supportsMSAA)
{
    surface.disableDepthAndStencil = params.disableDepthAndStencil;
    surface.systemWidth = newSystemWidth;
    surface.systemHeight = newSystemHeight;
    // Falling back to the screen size here is what lets TargetSizeChanged recognise a target that
    // follows the screen.
    surface.targetWidth = params.renderingWidth > 0 ? static_cast<uint32_t>(params.renderingWidth) : newSystemWidth;
    surface.targetHeight = params.renderingHeight > 0 ? static_cast<uint32_t>(params.renderingHeight) : newSystemHeight;
    surface.msaaSampleCount = supportsMSAA ? params.msaaSampleCount : 0;
    surface.useVideoTextureCache = params.useVideoTextureCache;
    surface.srgb = params.srgb;
}
