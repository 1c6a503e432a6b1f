/*
 * Checks which parts of a display surface must be rebuilt when the requested parameters change.
 * StoreSurfaceParams writes the agreed parameters and the screen size into a surface, and
 * PlanSurfaceRebuild then compares that stored state with a new request and answers with a set of
 * flags. The tests mostly compare whole plans, so one rebuild too many fails them just as one too
 * few does.
 */
#include <gtest/gtest.h>

#include "Classes/Quorl/SurfaceRebuildPlan.h"

namespace
{
// A surface built at 960x640 with the screen's own rendering size, 4 samples, depth on.
QuorlDisplaySurfaceBase BuiltSurface()
{
    QuorlDisplaySurfaceBase surface;
    RenderingSurfaceParams params;
    params.msaaSampleCount = 4;
    StoreSurfaceParams(surface, params, 960, 640, true);
    return surface;
}

RenderingSurfaceParams SameParams()
{
    RenderingSurfaceParams params;
    params.msaaSampleCount = 4;
    // With -1 the rendering size is left to the screen, so it resolves to 960x640 on the built
    // surface and counts as unchanged.
    params.renderingWidth = -1;
    params.renderingHeight = -1;
    return params;
}

TEST(SurfaceRebuildPlanTest, EachChangeRebuildsOnlyWhatDependsOnIt)
{
    struct Case
    {
        const char* change;
        RenderingSurfaceParams params;
        uint32_t systemWidth;
        uint32_t systemHeight;
        bool hasScreenBuffer;
        // The flags are filled in declaration order; in the table the last one is set exactly in
        // the rows where at least one of the first three is.
        SurfaceRebuildPlan plan;
    };
    RenderingSurfaceParams msaa = SameParams();
    msaa.msaaSampleCount = 2;
    RenderingSurfaceParams lowerResolution = SameParams();
    lowerResolution.renderingWidth = 480;
    lowerResolution.renderingHeight = 320;
    RenderingSurfaceParams screenResolution = SameParams();
    screenResolution.renderingWidth = 960;
    screenResolution.renderingHeight = 640;
    RenderingSurfaceParams noDepth = SameParams();
    noDepth.disableDepthAndStencil = 1;
    RenderingSurfaceParams srgb = SameParams();
    srgb.srgb = 1;
    RenderingSurfaceParams cache = SameParams();
    cache.useVideoTextureCache = 1;
    const Case cases[] = {
        {"nothing", SameParams(), 960, 640, true, {false, false, false, false}},
        {"rendering size given as the screen's", screenResolution, 960, 640, true, {false, false, false, false}},
        {"sRGB only", srgb, 960, 640, true, {false, false, false, false}},
        {"no screen buffer yet", SameParams(), 960, 640, false, {true, false, false, true}},
        {"screen size", SameParams(), 640, 960, true, {true, true, true, true}},
        {"rendering size", lowerResolution, 960, 640, true, {false, true, true, true}},
        {"multisampling", msaa, 960, 640, true, {false, true, true, true}},
        {"video texture cache", cache, 960, 640, true, {false, true, false, true}},
        {"depth switch", noDepth, 960, 640, true, {false, false, true, true}},
    };
    for (const Case& c : cases)
    {
        const SurfaceRebuildPlan plan = PlanSurfaceRebuild(BuiltSurface(), c.hasScreenBuffer, c.params, c.systemWidth, c.systemHeight, true);
        EXPECT_EQ(plan, c.plan) << c.change;
    }
}

TEST(SurfaceRebuildPlanTest, WithoutMultisamplingSupportTheSampleCountIsNeitherComparedNorKept)
{
    QuorlDisplaySurfaceBase surface;
    StoreSurfaceParams(surface, SameParams(), 960, 640, false);
    // Multisampling support is off here, so the 4 samples asked for are stored as 0. Asking for 4
    // again must not count as a change against that 0, or each later check would plan another
    // rebuild.
    EXPECT_EQ(surface.msaaSampleCount, 0);
    EXPECT_EQ(PlanSurfaceRebuild(surface, true, SameParams(), 960, 640, false), SurfaceRebuildPlan{});
    EXPECT_EQ(surface.targetWidth, 960u);
    EXPECT_EQ(surface.targetHeight, 640u);
}

TEST(SurfaceRebuildPlanTest, AnEmptyRenderingSizeAfterAScreenTurnFollowsTheOldScreenSize)
{
    // The target was the old screen's size: with the size left to the screen it must follow.
    QuorlDisplaySurfaceBase surface = BuiltSurface();
    RenderingSurfaceParams lowerResolution = SameParams();
    lowerResolution.renderingWidth = 480;
    lowerResolution.renderingHeight = 320;
    StoreSurfaceParams(surface, lowerResolution, 960, 640, true);
    // The stored target is 480x320 while -1 now asks for the screen's 960x640, so the target no
    // longer fits even though the screen itself is the same size.
    EXPECT_TRUE(PlanSurfaceRebuild(surface, true, SameParams(), 960, 640, true).target);
}
}
