// Shadow-caster culling of one directional light over 100k renderers in the five renderer lists
// (jobs over index ranges, plane tests four at a time) against plain loops of the plane test over
// the same boxes and planes, cut into as many ranges on as many plain threads, with 0 workers (the
// one-thread ratio), 2 and 4.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BaselineRatio.h"
#include "BenchCameraScene.h"
#include "PlainRangeLoop.h"
#include "Runtime/Camera/BoxRenderer.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderLoops/ShadowCasterCulling.h"

namespace
{
constexpr int kCasterCount = 100000;

// 100k boxes spread around a camera at the origin looking along +z, in five lists of 20k, and a
// light shining down and forward.
struct ShadowCullingScene
{
    ShadowCullingScene() : light(SharedLightData::Create(kMemTempAlloc))
    {
        std::mt19937 random(59);
        std::uniform_real_distribution<float> around(-150.0f, 150.0f);
        std::uniform_real_distribution<float> size(0.2f, 2.0f);
        const int perList = kCasterCount / kRendererSourceCount;
        for (int i = 0; i < kCasterCount; ++i)
        {
            const AABB box(Vector3f(around(random), around(random) * 0.3f, around(random) + 50.0f),
                           Vector3f(size(random), size(random), size(random)));
            renderers.push_back(std::make_unique<BoxRenderer>(box, static_cast<int>(random() % 32)));
            renderers.back()->SetCastShadows(1);
            bounds.push_back(box);
            SceneNode node;
            node.renderer = renderers.back().get();
            node.layer = renderers.back()->GetLayer();
            nodes.push_back(node);
        }
        for (int source = 0; source < kRendererSourceCount; ++source)
            parameters.renderers[source] = RendererSource{nodes.data() + source * perList, bounds.data() + source * perList, perList};

        ShadowCullCamera camera;
        camera.cameraToWorld.Get(2, 2) = -1.0f;
        camera.worldToCamera.Get(2, 2) = -1.0f;
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 200.0f);
        MultiplyMatrices4x4(&projection, &camera.worldToCamera, &camera.worldToClip);
        camera.nearClip = camera.projectionNear = 0.3f;
        camera.farClip = camera.projectionFar = 200.0f;
        camera.shadowDistance = 100.0f;
        BuildShadowCullData(camera, data);

        light->type = kLightDirectional;
        Matrix4x4f localToWorld = Matrix4x4f::Identity();
        localToWorld.Get(1, 1) = 0.7071068f, localToWorld.Get(2, 1) = 0.7071068f;
        localToWorld.Get(1, 2) = -0.7071068f, localToWorld.Get(2, 2) = 0.7071068f;
        Matrix4x4f worldToLocal;
        localToWorld.InvertFull(worldToLocal);
        light->SetTransformMatrices(localToWorld, worldToLocal);
    }
    ~ShadowCullingScene() { light->Release(); }

    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    std::vector<AABB> bounds;
    std::vector<SceneNode> nodes;
    SceneCullingParameters parameters;
    ShadowCullData data;
    SharedLightData* light;
};

ShadowCullingScene& Scene()
{
    static ShadowCullingScene scene;
    return scene;
}

int32_t CullOnce(ShadowCullingScene& scene)
{
    ShadowCasterCullRecord record;
    record.light = scene.light;
    scene.light->Retain();
    CullShadowCastersOfLight(scene.data, scene.parameters, record);
    record.Wait();
    return record.GetTotalCount();
}

void BM_CullShadowCasters(benchmark::State& state)
{
    ShadowCullingScene& scene = Scene();
    WorkerScope workers(static_cast<int>(state.range(0)));
    int32_t casters = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(casters = CullOnce(scene));
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), uint64_t(casters));
    state.SetItemsProcessed(state.iterations() * kCasterCount);
}

// The caster planes of the same light tested box by box, each range into its own list.
void BM_PlaneLoopCull(benchmark::State& state)
{
    ShadowCullingScene& scene = Scene();
    ShadowCasterCullRecord record;
    record.light = scene.light;
    scene.light->Retain();
    CullShadowCastersOfLight(scene.data, scene.parameters, record);
    record.Wait();
    PlainRangeLoop loop(static_cast<unsigned>(state.range(0)));
    std::vector<int32_t> casters[16];
    for (std::vector<int32_t>& list : casters)
        list.reserve(kCasterCount);
    for (auto _ : state)
    {
        loop.Run(kCasterCount, kMinimumRenderersPerShadowCullingJob, [&](int range, int64_t start, int64_t count) {
            std::vector<int32_t>& out = casters[range];
            out.clear();
            for (int64_t i = start; i < start + count; ++i)
            {
                if (IntersectAABBPlanes(scene.bounds[size_t(i)], record.planes, record.planeCount))
                    out.push_back(static_cast<int32_t>(i));
            }
        });
        benchmark::DoNotOptimize(casters[0].data());
    }
    uint64_t casterCount = 0;
    for (const std::vector<int32_t>& list : casters)
        casterCount += list.size();
    // Both sides must find as many casters.
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), casterCount);
    state.SetItemsProcessed(state.iterations() * kCasterCount);
}
}

BENCHMARK(BM_CullShadowCasters)->Arg(0)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneLoopCull)->Arg(0)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

QUORL_BASELINE_RATIO(BM_CullShadowCasters, BM_PlaneLoopCull);
