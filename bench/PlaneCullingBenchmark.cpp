// Culling 1M boxes against 6 frustum planes: the four-planes-per-step block form against the
// plain per-plane loop; both must find the same number of boxes visible.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Core/Math/PlaneCulling.h"
#include "BaselineRatio.h"

namespace
{
const int kCulledBoxCount = 1000000;

// Both benchmarks read this one instance, so they test the same boxes and planes and their visible
// counts can be compared.
struct CullData
{
    std::vector<AABB> boxes = std::vector<AABB>(kCulledBoxCount);
    Plane planes[6] = {Plane(1, 0, 0, 50), Plane(-1, 0, 0, 50), Plane(0, 1, 0, 50),
                       Plane(0, -1, 0, 50), Plane(0.2f, 0, 1, 1), Plane(0, 0, -1, 100)};
    // Room for eight planes of four floats, which is two steps of four planes: the six planes need
    // a second step that they only half fill.
    float blocks[32];
    int paddedCount;

    CullData()
    {
        // The fixed seed gives the same boxes on each run of one build. C++ leaves the evaluation
        // order of the constructor arguments below open, so another compiler may build different
        // boxes, but still the same ones for both sides.
        std::mt19937 rng(2);
        std::uniform_real_distribution<float> position(-120.0f, 120.0f);
        std::uniform_real_distribution<float> size(0.1f, 5.0f);
        for (AABB& box : boxes)
            box = AABB(Vector3f(position(rng), position(rng), position(rng)), Vector3f(size(rng), size(rng), size(rng)));
        paddedCount = PrepareOptimizedPlanes(planes, 6, blocks);
    }
};

CullData& CullingData()
{
    // Built on the first call, which both benchmarks make before their timed loop.
    static CullData data;
    return data;
}
}

static void BM_CullOptimizedPlanes(benchmark::State& state)
{
    CullData& d = CullingData();
    int visible = 0;
    for (auto _ : state)
    {
        // Reset for each pass, so the checked result is the count of one pass however many
        // iterations run.
        visible = 0;
        for (const AABB& box : d.boxes)
            visible += IntersectAABBOptimizedPlanes(box, d.blocks, d.paddedCount);
        benchmark::DoNotOptimize(visible);
    }
    QUORL_CHECK_RESULT(state, uint64_t(visible));
    state.SetItemsProcessed(state.iterations() * kCulledBoxCount);
}
BENCHMARK(BM_CullOptimizedPlanes);

static void BM_CullPlainPlanes(benchmark::State& state)
{
    CullData& d = CullingData();
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        for (const AABB& box : d.boxes)
            visible += IntersectAABBPlanes(box, d.planes, 6);
        benchmark::DoNotOptimize(visible);
    }
    QUORL_CHECK_RESULT(state, uint64_t(visible));
    state.SetItemsProcessed(state.iterations() * kCulledBoxCount);
}
BENCHMARK(BM_CullPlainPlanes);

QUORL_BASELINE_RATIO(BM_CullOptimizedPlanes, BM_CullPlainPlanes);
