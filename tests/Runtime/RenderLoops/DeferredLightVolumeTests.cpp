/*
 * Checks the choice of geometry for drawing a deferred light and the raster and depth states that
 * go with it. A table of lights runs through ChooseLightVolumeDraw, which picks the shape, whether
 * the volume is marked and which side is seen. The other test sends both sides through
 * SetVolumeCulling to a null device that keeps what was set.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/DeferredRenderStates.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
constexpr uint8_t kDepthLessEqual = 4;
constexpr uint8_t kDepthGreater = 5;

// A light as culling leaves it: type, the near and far planes it crosses, its screen height.
ActiveLight LightOnScreen(int32_t type, bool crossesNear, bool crossesFar, float screenHeight)
{
    ActiveLight light;
    light.type = type;
    light.crossesNearPlane = crossesNear;
    light.crossesFarPlane = crossesFar;
    // The height serves for both extents of the rectangle, and members not set here keep their
    // defaults.
    light.screenRects[0] = Rectf(0.25f, 0.25f, screenHeight, screenHeight);
    return light;
}

// Keeps the last raster and depth descriptions set (the null device hands out one shared object
// per kind, rewritten by each creation).
class VolumeStateDevice : public GfxDeviceNull
{
public:
    // The description is copied, not the pointer, so a later creation that rewrites the shared
    // object leaves the kept values alone.
    void SetRasterState(const DeviceRasterState* state) override { raster = state->descriptor; }
    void SetDepthState(const DeviceDepthState* state) override { depth = state->descriptor; }

    RasterStateDescriptor raster;
    DepthStateDescriptor depth;
};

struct LightVolumeCase
{
    const char* name;
    ActiveLight light;
    DeferredLightMode mode;
    LightVolumeShape shape;
    bool marked;
    VolumeView view;
};

TEST(DeferredLightVolume, TheShapeTheMarkingPassAndTheSideSeenFollowThePlanesTheLightCrosses)
{
    // The quarter-height limit is inclusive: 0.25 still takes the icosahedron, 0.26 the icosphere.
    // Marking is expected just for realtime point and spot lights that cross neither plane.
    // Crossing the near plane alone switches the view to the inside, while a point light across
    // both planes falls back to the quad that directional lights use.
    const LightVolumeCase cases[] = {
        {"point light a quarter of the view tall", LightOnScreen(kLightPoint, false, false, 0.25f), kDeferredLightRealtime,
         kLightVolumeIcosahedron, true, kVolumeSeenFromOutside},
        {"point light taller than a quarter", LightOnScreen(kLightPoint, false, false, 0.26f), kDeferredLightRealtime,
         kLightVolumeIcosphere, true, kVolumeSeenFromOutside},
        {"point light holding the camera", LightOnScreen(kLightPoint, true, false, 1.0f), kDeferredLightRealtime, kLightVolumeIcosphere,
         false, kVolumeSeenFromInside},
        {"point light past the far plane", LightOnScreen(kLightPoint, false, true, 0.1f), kDeferredLightRealtime,
         kLightVolumeIcosahedron, false, kVolumeSeenFromOutside},
        {"point light across both planes", LightOnScreen(kLightPoint, true, true, 1.0f), kDeferredLightRealtime, kLightVolumeQuad,
         false, kVolumeSeenFromOutside},
        {"mixed point light", LightOnScreen(kLightPoint, false, false, 0.1f), kDeferredLightMixed, kLightVolumeIcosahedron, false,
         kVolumeSeenFromOutside},
        {"spot light", LightOnScreen(kLightSpot, false, false, 0.5f), kDeferredLightRealtime, kLightVolumePyramid, true,
         kVolumeSeenFromOutside},
        {"spot light holding the camera", LightOnScreen(kLightSpot, true, false, 1.0f), kDeferredLightBaked, kLightVolumePyramid, false,
         kVolumeSeenFromInside},
        {"directional light", LightOnScreen(kLightDirectional, false, false, 1.0f), kDeferredLightRealtime, kLightVolumeQuad, false,
         kVolumeSeenFromOutside},
    };
    for (const LightVolumeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const LightVolumeDraw draw = ChooseLightVolumeDraw(c.light, c.mode);
        EXPECT_EQ(draw.shape, c.shape);
        EXPECT_EQ(draw.marked, c.marked);
        EXPECT_EQ(draw.view, c.view);
    }
}

TEST(DeferredLightVolume, AVolumeSeenFromInsideCullsFrontFacesAndPassesWhereTheSceneIsNearer)
{
    VolumeStateDevice device;
    // With the camera inside, culling back faces would leave nothing to draw, so the far side is
    // drawn and passes where its depth is greater than the scene's.
    SetVolumeCulling(device, kVolumeSeenFromInside);
    EXPECT_EQ(device.raster.cullMode, kCullFront);
    EXPECT_EQ(device.depth.compareFunction, kDepthGreater);
    EXPECT_EQ(device.depth.depthWrite, 0);
    // The same device is used again, so the cull mode and depth comparison of the inside view must
    // both be replaced.
    SetVolumeCulling(device, kVolumeSeenFromOutside);
    EXPECT_EQ(device.raster.cullMode, kCullBack);
    EXPECT_EQ(device.depth.compareFunction, kDepthLessEqual);
    EXPECT_EQ(device.depth.depthWrite, 0);
}
}
