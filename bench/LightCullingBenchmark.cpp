// Per-camera light culling (sphere tests and screen rectangles of 2000 spot and point lights on
// jobs, then the active-light records) against plain loops doing the same tests and rectangles,
// cut into as many ranges on as many plain threads, without workers (the one-thread ratio) and
// with 4.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "BaselineRatio.h"
#include "BenchCameraScene.h"
#include "PlainRangeLoop.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightCulling.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
// Used for both the width and the height of the null screen, so the camera's view is square.
constexpr int kScreenSize = 1024;
constexpr int kLightCount = 2000;
// The fewest lights the engine gives one culling job.
constexpr int kMinimumLightsPerRange = 16;

// Returns an owner that isn't active yet: the transform goes on first, then the caller adds its
// own component and calls Activate.
GameObject& MakePlacedObject(const Vector3f& position, const Quaternionf& rotation)
{
    GameObject* owner = MakeBenchObject<GameObject>();
    Transform* transform = MakeBenchObject<Transform>();
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
    owner->AddComponentInternal(transform);
    return *owner;
}

// The engine's classes, a device with a screen, a camera looking down +z and 2000 spot and point
// lights spread around it, about a third of them in view.
struct LightScene
{
    // The order matters here: the engine is set up before any object is made, and the camera is
    // placed and activated before its culling matrix is read.
    LightScene()
    {
        SetUpEngineWithNullScreen(kScreenSize, kScreenSize);

        GameObject& cameraObject = MakePlacedObject(Vector3f(), Quaternionf::Identity());
        camera = MakeBenchObject<Camera>();
        camera->ResetToDefaults();
        camera->SetFar(200.0f);
        cameraObject.AddComponentInternal(camera);
        cameraObject.Activate();

        // The fixed seed gives the same lights on every run of one build, so timings and kept
        // counts can be compared.
        std::mt19937 random(57);
        std::uniform_real_distribution<float> around(-100.0f, 100.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kLightCount; ++i)
        {
            // Half the turn about x, from 0 to pi, so the spots point all round the circle. A draw
            // of 0.5 gives the quaternion (1, 0, 0, 0), a half turn.
            const float half = unit(random) * 3.14159265f;
            // x spans -100 to 100, y -30 to 30 and z -40 to 160, so some lights sit behind the
            // camera at the origin.
            GameObject& owner = MakePlacedObject(Vector3f(around(random), around(random) * 0.3f, around(random) + 60.0f),
                                                 Quaternionf(std::sin(half), 0.0f, 0.0f, std::cos(half)));
            Light* light = MakeBenchObject<Light>();
            light->ResetToDefaults();
            SharedLightData& data = light->GetWritableData();
            data.type = i % 2 == 0 ? kLightSpot : kLightPoint;
            data.range = 1.0f + 9.0f * unit(random);
            data.spotAngle = 20.0f + 100.0f * unit(random);
            // Comes after the type, range and angle are written, as those go straight into the
            // light's data.
            light->RefreshDerived();
            owner.AddComponentInternal(light);
            owner.Activate();
            lights.push_back(&light->GetSharedData());
        }
        // The planes come from this matrix and the view from both, so these three steps keep their
        // order.
        parameters.cullingMatrix = camera->GetCullingMatrix();
        ExtractCullingPlanes(parameters.cullingMatrix, parameters.cullingPlanes);
        view = MakeLightCullingCamera(*camera, parameters);
    }

    Camera* camera = nullptr;
    std::vector<const SharedLightData*> lights;
    SceneCullingParameters parameters;
    LightCullingCamera view;
};

// Built on the first call and shared by both benchmarks at each worker count, so they cull the
// same lights and the engine is set up once.
LightScene& GetLightScene()
{
    static LightScene scene;
    return scene;
}

void BM_LightCulling(benchmark::State& state)
{
    LightScene& scene = GetLightScene();
    WorkerScope workers(static_cast<int>(state.range(0)));
    ActiveLights lights;
    for (auto _ : state)
    {
        CullLights(*LightManager::Get(), scene.view, lights);
        benchmark::DoNotOptimize(lights.lights.data());
    }
    // The suffix, "/0" or "/4", keeps the results of the two worker counts apart.
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), uint64_t(lights.lights.size()));
    state.SetItemsProcessed(state.iterations() * kLightCount);
}

struct PlainCulledLight
{
    // Position in the scene's light list.
    int index;
    float fade;
    LightScreenRect rect;
};

// The same sphere tests and rectangles in plain loops, each range into its own list.
void BM_PlainLightLoop(benchmark::State& state)
{
    LightScene& scene = GetLightScene();
    PlainRangeLoop loop(static_cast<unsigned>(state.range(0)));
    // One list per range, so threads never push into the same vector. The range number indexes
    // this array directly and has to stay below 16.
    std::vector<PlainCulledLight> culled[16];
    // Room for all the lights in each list, so no push_back allocates while timed.
    for (std::vector<PlainCulledLight>& list : culled)
        list.reserve(kLightCount);
    for (auto _ : state)
    {
        loop.Run(kLightCount, kMinimumLightsPerRange, [&](int range, int64_t start, int64_t count) {
            std::vector<PlainCulledLight>& out = culled[range];
            out.clear();
            for (int64_t k = start; k < start + count; ++k)
            {
                const SharedLightData& light = *scene.lights[k];
                // A spot's sphere is its range widened by its secant; a point light's is its plain
                // range.
                const float r = light.type == kLightSpot ? light.range * light.spotSecant : light.range;
                // With r = 4, a light at d = 3 is kept at full fade with a rectangle, one at d = 6
                // gets fade 1 - 2/4 = 0.5 and a default rectangle, and one at d = 8 is dropped.
                const float d = MinDistanceBehindPlanes(light.GetWorldPosition(), scene.view.cullingPlanes, scene.view.cullingPlaneCount);
                if (d < r)
                    out.push_back({static_cast<int>(k), 1.0f, ComputeLightScreenRect(light, scene.view)});
                else if (d < 2.0f * r)
                    out.push_back({static_cast<int>(k), 1.0f - (d - r) / r, LightScreenRect()});
            }
        });
        benchmark::DoNotOptimize(culled[0].data());
    }
    // Adds up the lists left by the last iteration, fading lights included, outside the timed
    // loop.
    uint64_t culledCount = 0;
    for (const std::vector<PlainCulledLight>& list : culled)
        culledCount += list.size();
    // Both sides must keep as many lights.
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), culledCount);
    state.SetItemsProcessed(state.iterations() * kLightCount);
}
}

// Real time is measured because part of the work runs on other threads, which the main thread's
// CPU time would miss.
BENCHMARK(BM_LightCulling)->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLightLoop)->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
QUORL_BASELINE_RATIO(BM_LightCulling, BM_PlainLightLoop);
