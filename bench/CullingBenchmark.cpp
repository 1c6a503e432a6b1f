// Camera culling of the renderer scene (jobs over index ranges, four planes per step) against a
// plain loop over the same boxes and planes cut into the same ranges on as many plain threads, with
// 10k and 100k renderers, without workers (the one-thread ratio) and with 4.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "BaselineRatio.h"
#include "BenchCameraScene.h"
#include "PlainRangeLoop.h"
#include "Runtime/Camera/BoxRenderer.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Camera/Cameras/SceneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderLoops/CameraCulling.h"

namespace
{
constexpr int kScreenSize = 1024;

// The engine's classes, a device with a screen, the renderer scene and one camera looking down +z.
Camera& GetBenchmarkCamera()
{
    static Camera* camera = [] {
        SetUpEngineWithNullScreen(kScreenSize, kScreenSize);
        CreateRendererScene();
        CreateLODGroupManager();
        Camera* made = MakeBenchCamera();
        made->SetFar(200.0f);
        return made;
    }();
    return *camera;
}

// The scene holds exactly `count` boxes spread around the camera, about a fifth of them in view.
void FillScene(int count)
{
    static std::deque<BoxRenderer> boxes;
    RendererScene& scene = GetRendererScene();
    while (scene.GetRendererCount() > 0)
        scene.RemoveRenderer(scene.GetRendererCount() - 1);
    boxes.clear();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> around(-150.0f, 150.0f);
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    for (int i = 0; i < count; ++i)
    {
        const AABB box(Vector3f(around(random), around(random) * 0.3f, around(random) + 50.0f), Vector3f(size(random), size(random), size(random)));
        scene.AddRenderer(boxes.emplace_back(box, static_cast<int>(random() % 32)));
    }
}

// Both sides must find as many boxes visible, at each box and worker count.
std::string CullArguments(const benchmark::State& state) { return "/" + std::to_string(state.range(0)) + "/" + std::to_string(state.range(1)); }

void BM_CameraCull(benchmark::State& state)
{
    Camera& camera = GetBenchmarkCamera();
    FillScene(static_cast<int>(state.range(0)));
    WorkerScope workers(static_cast<int>(state.range(1)));
    uint64_t visible = 0;
    for (auto _ : state)
    {
        CullResults results;
        CullCameraForRegistry(camera, results, false);
        benchmark::DoNotOptimize(visible = uint64_t(results.visibleCounts[kSourceDynamicScene]));
    }
    QUORL_CHECK_RESULT_AT(state, CullArguments(state), visible);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same boxes and planes in plain loops, each range into its own list of visible indices: mask,
// six planes and the planar layer distance.
void BM_BruteForceCull(benchmark::State& state)
{
    Camera& camera = GetBenchmarkCamera();
    FillScene(static_cast<int>(state.range(0)));
    CullResults reference;
    CullCameraForRegistry(camera, reference, false);
    const SceneCullingParameters& parameters = reference.parameters;
    const RendererScene& scene = GetRendererScene();
    PlainRangeLoop loop(static_cast<unsigned>(state.range(1)));
    std::vector<int32_t> visible[16];
    for (auto _ : state)
    {
        loop.Run(scene.GetRendererCount(), kMinimumNodesPerCullingJob, [&](int range, int64_t start, int64_t count) {
            std::vector<int32_t>& out = visible[range];
            out.clear();
            for (int64_t i = start; i < start + count; ++i)
            {
                const AABB& box = scene.GetBounds(static_cast<int>(i));
                const int layer = scene.GetNode(static_cast<int>(i)).layer;
                const Plane limit(parameters.cullingPlanes[5].normal, parameters.layerCullDistances[layer]);
                if ((parameters.cullingMask & (1u << layer)) != 0 && IntersectAABBPlanes(box, parameters.cullingPlanes, 6) &&
                    IntersectAABBPlanes(box, &limit, 1))
                    out.push_back(static_cast<int32_t>(i));
            }
        });
        benchmark::DoNotOptimize(visible[0].data());
    }
    uint64_t visibleCount = 0;
    for (const std::vector<int32_t>& range : visible)
        visibleCount += range.size();
    QUORL_CHECK_RESULT_AT(state, CullArguments(state), visibleCount);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}

BENCHMARK(BM_CameraCull)->ArgsProduct({{10000, 100000}, {0, 4}})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceCull)->ArgsProduct({{10000, 100000}, {0, 4}})->UseRealTime()->Unit(benchmark::kMicrosecond);
QUORL_BASELINE_RATIO(BM_CameraCull, BM_BruteForceCull);
