/*
 * Checks which lights CullLights gathers for a camera, in what order and with what fade.
 * CulledView turns a camera into the input of the culling and fills an ActiveLights list, in which
 * a main light comes first and on-screen spot and point lights stand before the off-screen ones.
 * Most tests place a few lights whose distances can be worked out by hand. The last one spreads
 * hundreds at random, culls them with worker threads running, and compares the list with a plain
 * serial loop.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "LightTestSupport.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Lights/LightCulling.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderLoops/CameraCulling.h"

using lighttest::LightTest;
using lighttest::RotationAboutX;

namespace
{
// A camera's view for light culling, with the planes of its culling matrix.
struct CulledView
{
    // The steps build on each other: the planes come from the matrix, and the view from the filled
    // parameters. The matrix and mask are copied here, so the camera must be placed and configured
    // before this is built.
    explicit CulledView(Camera& camera)
    {
        parameters.cullingMatrix = camera.GetCullingMatrix();
        ExtractCullingPlanes(parameters.cullingMatrix, parameters.cullingPlanes);
        parameters.cullingMask = camera.GetCullingMask();
        view = MakeLightCullingCamera(camera, parameters);
    }
    void Cull(ActiveLights& out) const { CullLights(*LightManager::Get(), view, out); }

    SceneCullingParameters parameters;
    LightCullingCamera view;
};

class LightCullingTest : public LightTest
{
protected:
    // An orthographic camera at the origin looking along +z, 10 units high, far plane at 20.
    Camera& MakeOrthographicCamera()
    {
        Camera& camera = MakeCamera();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5.0f);
        camera.SetFar(20.0f);
        return camera;
    }
    // The orthographic size is half the height, so this 5 must stay equal to the size set above.
    // At an aspect of 4:3 the half width would be about 6.67.
    static float HalfWidth(Camera& camera) { return 5.0f * camera.GetAspect(); }

    Light& MakeDirectional(float intensity, int32_t renderMode = 0, int32_t shadows = 0)
    {
        return MakeLight(kLightDirectional, Vector3f(), Quaternionf::Identity(), [=](SharedLightData& d) {
            d.intensity = intensity;
            d.renderMode = renderMode;
            d.shadows.type = shadows;
        });
    }
    Light& MakePoint(const Vector3f& position, float range)
    {
        return MakeLight(kLightPoint, position, Quaternionf::Identity(), [=](SharedLightData& d) { d.range = range; });
    }
};
}

TEST_F(LightCullingTest, APointLightJustOutsideTheViewIsKeptFadedAndFartherOutDropped)
{
    Camera& camera = MakeOrthographicCamera();
    const float left = -HalfWidth(camera);
    // With radius 1 and a distance of 1.5 outside the left plane, the fade is 1 - (1.5 - 1) / 1 =
    // 0.5. The next light, at 2.0, is twice its radius away, where the fade would reach 0, and is
    // dropped.
    MakePoint(Vector3f(left - 1.5f, 0.0f, 10.0f), 1.0f);
    MakePoint(Vector3f(left - 2.0f, 0.0f, 10.0f), 1.0f);
    MakePoint(Vector3f(0.0f, 0.0f, 10.0f), 1.0f);
    ActiveLights lights;
    CulledView(camera).Cull(lights);
    ASSERT_EQ(lights.lights.size(), 2u);
    EXPECT_EQ(lights.onScreenPointCount, 1u);
    EXPECT_EQ(lights.offScreenPointCount, 1u);
    // The light made last comes first, because on-screen lights precede off-screen ones whatever
    // their order of creation.
    EXPECT_EQ(lights.lights[0].sourceIndex, 2);
    EXPECT_TRUE(lights.lights[0].litOnScreen);
    EXPECT_FALSE(lights.lights[0].faded);
    const ActiveLight& faded = lights.lights[1];
    EXPECT_EQ(faded.sourceIndex, 0);
    EXPECT_TRUE(faded.faded);
    EXPECT_FALSE(faded.litOnScreen);
    EXPECT_NEAR(faded.fade, 0.5f, 1e-4f);
    // Three spheres for two gathered lights: the dropped one has its sphere here too.
    EXPECT_EQ(lights.spotPointSpheres.size(), 3u);
}

TEST_F(LightCullingTest, TheMainLightIsTheBrightestImportantDirectionalLight)
{
    struct Case
    {
        const char* what;
        std::vector<std::array<float, 3>> lights; // intensity, render mode, shadow type
        bool hasMain;
        int mainSource;
    };
    // Render mode 2 marks a light as not important: it still counts as directional but is not
    // chosen as the main light, even when it is the brighter or the only one. Among the others a
    // shadowed light wins over a brighter one without shadows, and a tie goes to the lower index.
    const Case cases[] = {
        {"equal scores: the earlier", {{1.0f, 0, 0}, {1.0f, 0, 0}}, true, 0},
        {"not important alone", {{1.0f, 2, 0}}, false, -1},
        {"not important brighter", {{0.5f, 0, 0}, {2.0f, 2, 0}}, true, 0},
        {"shadowed 0.1 beats 1.5", {{1.5f, 0, 0}, {0.1f, 0, 1}}, true, 1},
    };
    Camera& camera = MakeOrthographicCamera();
    for (const Case& c : cases)
    {
        std::vector<Light*> made;
        for (const auto& [intensity, mode, shadows] : c.lights)
            made.push_back(&MakeDirectional(intensity, static_cast<int32_t>(mode), static_cast<int32_t>(shadows)));
        ActiveLights lights;
        CulledView(camera).Cull(lights);
        EXPECT_EQ(lights.hasMainLight, c.hasMain) << c.what;
        EXPECT_EQ(lights.directionalCount, c.lights.size()) << c.what;
        if (c.hasMain)
        {
            // The main light stands at the front of the list. The entries hold the shared data and
            // not the Light, so that is what gets compared.
            EXPECT_EQ(lights.lights[0].light, made[c.mainSource]->GetSharedDataPointer()) << c.what;
        }
        // The lights outlive the case, and left enabled they would compete in the next one.
        for (Light* light : made)
            light->SetEnabled(false);
    }
}

TEST_F(LightCullingTest, ASpotLightBeyondTheFarPlaneStaysUnlit)
{
    Camera& camera = MakeOrthographicCamera();
    // The light is 5 units behind the far plane with a range of 10, so its bounding sphere reaches
    // back into the view and the plane test keeps it. Its cone points away from the camera,
    // however, so nothing on screen is lit and the rectangle is empty.
    MakeLight(kLightSpot, Vector3f(0.0f, 0.0f, 25.0f), Quaternionf::Identity(), [](SharedLightData& d) { d.range = 10.0f; });
    ActiveLights lights;
    CulledView(camera).Cull(lights);
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.onScreenSpotCount, 1u);
    EXPECT_FALSE(lights.lights[0].litOnScreen);
    EXPECT_TRUE(lights.lights[0].crossesFarPlane);
    EXPECT_EQ(lights.lights[0].screenRects[0].width, 0.0f);
}

TEST_F(LightCullingTest, AVisibleLightWithAnEmptyRectangleIsOffScreenAtFullFade)
{
    // Far from the origin the near plane used for rectangles moves forward with the distance.
    Camera& camera = MakeCamera();
    // The light is only 5 units ahead of the camera. It passes the culling planes, but the near
    // plane used for rectangles has moved beyond it, so it ends up without a rectangle and is
    // listed as off-screen with its fade still at 1.
    TransformOf(camera).SetLocalPositionAndNotify(Vector3f(0.0f, 0.0f, -100000.0f));
    MakePoint(Vector3f(0.0f, 0.0f, -99995.0f), 1.0f);
    ActiveLights lights;
    CulledView(camera).Cull(lights);
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.offScreenPointCount, 1u);
    EXPECT_TRUE(lights.lights[0].faded);
    EXPECT_EQ(lights.lights[0].fade, 1.0f);
}

TEST_F(LightCullingTest, BakedLightsAreGatheredOnlyWhenStillLitInRealTime)
{
    Camera& camera = MakeOrthographicCamera();
    const auto baked = [](int32_t lightmapping) {
        return [=](SharedLightData& d) {
            d.bakedIndex = 0;
            d.lightmapping = lightmapping;
            d.shadows.type = 1;
        };
    };
    MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 15.0f), Quaternionf::Identity(), baked(kLightmappingRealtimeAndBaked));
    MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 15.0f), Quaternionf::Identity(), baked(kLightmappingBakedOnly));
    CulledView view(camera);
    // Both lights stand 15 units away. Beyond a shadow distance of 5 the mixed light is still
    // gathered but neither casts shadows nor lights the screen; with 20 it does both. The
    // baked-only light is missing each time.
    view.view.shadowDistance = 5.0f;
    ActiveLights lights;
    view.Cull(lights);
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_EQ(lights.lights[0].bakeClass, kLightBakeMixed);
    EXPECT_FALSE(lights.lights[0].castsShadows);
    EXPECT_FALSE(lights.lights[0].litOnScreen);

    view.view.shadowDistance = 20.0f;
    // The same list is passed again, and a size of 1 afterwards shows that Cull replaces its
    // contents and does not append.
    view.Cull(lights);
    ASSERT_EQ(lights.lights.size(), 1u);
    EXPECT_TRUE(lights.lights[0].castsShadows);
    EXPECT_TRUE(lights.lights[0].litOnScreen);
}

TEST_F(LightCullingTest, LightsOnLayersTheCameraDoesNotSeeAreNeverActive)
{
    Camera& camera = MakeOrthographicCamera();
    // The camera sees layer 3 and the lights affect layer 4, so the masks share no bit. The point
    // light is well inside the view, which leaves the mask as the only reason to drop it.
    camera.SetCullingMask(1u << 3);
    MakeLight(kLightPoint, Vector3f(0.0f, 0.0f, 5.0f), Quaternionf::Identity(), [](SharedLightData& d) { d.cullingMask = 1u << 4; });
    MakeLight(kLightDirectional, Vector3f(), Quaternionf::Identity(), [](SharedLightData& d) { d.cullingMask = 1u << 4; });
    ActiveLights lights;
    CulledView(camera).Cull(lights);
    EXPECT_TRUE(lights.lights.empty());
}

TEST_F(LightCullingTest, CameraCullingFillsTheResultsLights)
{
    Camera& camera = MakeCamera();
    MakeDirectional(1.0f);
    MakePoint(Vector3f(0.0f, 0.0f, 5.0f), 2.0f);
    CullResults results;
    // Goes through the camera's full culling and not through CulledView, to show that the light
    // culling is part of it.
    CullCameraForRegistry(camera, results, false);
    EXPECT_EQ(results.activeLights.lights.size(), 2u);
    EXPECT_TRUE(results.activeLights.hasMainLight);
    EXPECT_EQ(results.activeLights.onScreenPointCount, 1u);
}

namespace
{
struct PlainCullResult
{
    // Indices into the array of lights passed in, comparable with sourceIndex.
    std::vector<int> onScreen;
    // The index of the light and its fade.
    std::vector<std::pair<int, float>> offScreen;
};

// The culling the jobs must agree with, one light after the other: visible lights with a
// rectangle, spot lights first; then the off-screen ones, those near the view before the visible
// ones without a rectangle, spot lights first again.
PlainCullResult CullSpotPointLightsPlainly(const LightCullingCamera& view, const std::vector<const SharedLightData*>& lights)
{
    PlainCullResult result;
    std::vector<std::pair<int, float>> offScreen;
    const auto distanceAndRadius = [&](const SharedLightData& light) {
        // The rim of a spot light's cone lies farther from its tip than the range, so the radius
        // is scaled by the secant: a range of 10 with a secant of 2 gives 20.
        const float r = light.type == kLightSpot ? light.range * light.spotSecant : light.range;
        return std::make_pair(MinDistanceBehindPlanes(light.GetWorldPosition(), view.cullingPlanes, view.cullingPlaneCount), r);
    };
    for (size_t k = 0; k < lights.size(); ++k)
    {
        const auto [d, r] = distanceAndRadius(*lights[k]);
        // Lights out of view by less than twice their radius are kept. With r = 4 and d = 5 the
        // fade is 1 - (5 - 4) / 4 = 0.75; it is 1 at d = r and would be 0 at d = 2r, which is
        // excluded.
        if (d >= r && d < 2.0f * r)
            offScreen.push_back({static_cast<int>(k), 1.0f - (d - r) / r});
    }
    for (int type : {static_cast<int>(kLightSpot), static_cast<int>(kLightPoint)})
    {
        for (size_t k = 0; k < lights.size(); ++k)
        {
            const SharedLightData& light = *lights[k];
            const auto [d, r] = distanceAndRadius(light);
            // Lights with d >= r were dealt with in the loop above; taking them again here would
            // list them twice.
            if (light.type != type || d >= r)
                continue;
            if (ComputeLightScreenRect(light, view).valid)
                result.onScreen.push_back(static_cast<int>(k));
            else
                offScreen.push_back({static_cast<int>(k), 1.0f});
        }
    }
    // Regroups by type while keeping the order within each type, so the lights near the view,
    // pushed first, stay ahead of the visible ones without a rectangle.
    for (int type : {static_cast<int>(kLightSpot), static_cast<int>(kLightPoint)})
    {
        for (const auto& entry : offScreen)
        {
            if (lights[entry.first]->type == type)
                result.offScreen.push_back(entry);
        }
    }
    return result;
}
}

TEST_F(LightCullingTest, CullingOnWorkersAgreesWithAPlainLoop)
{
    // The fixed seed gives the same scene on each run, so a failing round can be repeated.
    std::mt19937 random(57);
    std::uniform_real_distribution<float> position(-40.0f, 40.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<const SharedLightData*> gathered;
    for (int i = 0; i < 300; ++i)
    {
        const LightType type = unit(random) < 0.5f ? kLightSpot : kLightPoint;
        const Vector3f at(position(random), position(random), position(random));
        const float range = 0.5f + 6.0f * unit(random);
        const float angle = 10.0f + 150.0f * unit(random);
        const Light& light = MakeLight(type, at, RotationAboutX(360.0f * unit(random)), [=](SharedLightData& d) {
            d.range = range;
            d.spotAngle = angle;
        });
        // Pushed in order of creation, because the positions in this array are compared with
        // sourceIndex below.
        gathered.push_back(&light.GetSharedData());
    }
    CreateWorkerJobQueue(4);
    for (int round = 0; round < 4; ++round)
    {
        Camera& camera = MakeCamera();
        // Half the spread of the lights, so that the camera stands among them and sees lights in,
        // near and out of view.
        TransformOf(camera).SetLocalPositionAndNotify(Vector3f(position(random) * 0.5f, 0.0f, position(random) * 0.5f));
        TransformOf(camera).SetLocalRotationAndNotify(RotationAboutX(90.0f * unit(random) - 45.0f));
        // Rounds 1 and 3 are orthographic, 0 and 2 perspective. This has to be set before
        // CulledView reads the camera.
        camera.SetOrthographic(round % 2 == 1);
        const CulledView view(camera);
        ActiveLights lights;
        view.Cull(lights);
        const PlainCullResult expected = CullSpotPointLightsPlainly(view.view, gathered);
        // Has to stop the test on a mismatch, since the loops below index the list by the expected
        // sizes. There is no directional light in the scene, so the on-screen lights start at
        // index 0.
        ASSERT_EQ(lights.lights.size(), expected.onScreen.size() + expected.offScreen.size()) << "round " << round;
        for (size_t i = 0; i < expected.onScreen.size(); ++i)
            EXPECT_EQ(lights.lights[i].sourceIndex, expected.onScreen[i]);
        for (size_t i = 0; i < expected.offScreen.size(); ++i)
        {
            const ActiveLight& active = lights.lights[expected.onScreen.size() + i];
            EXPECT_EQ(active.sourceIndex, expected.offScreen[i].first);
            // Compared exactly, without a tolerance: the plain loop must compute the fade with the
            // same operations as the culling, and even an equivalent formula could differ in the
            // last bit.
            EXPECT_EQ(active.fade, expected.offScreen[i].second);
        }
        camera.SetEnabled(false);
    }
    DestroyWorkerJobQueue();
}
