// Blend tree evaluation as a state evaluates it every frame: a 9-leaf freeform directional tree and
// a 5-leaf 1D tree whose parameters are found among 20, against the node weight functions called
// directly with the parameter values already at hand (goal: within 2x).
#include <vector>

#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "Runtime/Kinemo/BlendTreeEvaluation.h"
#include "Runtime/Kinemo/ControllerRecordBuilders.h"

namespace
{
using namespace kinemo;
using namespace kinemotest;

constexpr uint32_t kParameterCount = 20;
constexpr uint32_t kDirectionX = 17;
constexpr uint32_t kDirectionY = 18;
constexpr uint32_t kSpeed = 19;

// A compass of eight directions around a centre, and five speeds; the parameters they read come last
// among the controller's twenty, so the lookups walk the table.
struct ControllerTrees
{
    memory::ChainedAllocator arena;
    BlendTreeConstant* directional = nullptr;
    BlendTreeConstant* speeds = nullptr;
    ParameterTable parameters;
    std::vector<const ClipMuscleConstant*> clips;
    ClipMuscleConstant clip;
    std::vector<float> weights = std::vector<float>(16);
    std::vector<float> scratch = std::vector<float>(32);
    std::vector<BlendTreeLeaf> leaves = std::vector<BlendTreeLeaf>(16);
    std::vector<float> nodeWeights = std::vector<float>(16);
    std::vector<float> childWeights = std::vector<float>(16);
    std::vector<int32_t> neighbours = std::vector<int32_t>(16);
    BlendTreeOutput output;
    BlendTreeMemory treeMemory;
    BlendTreeInput input;

    ControllerTrees()
    {
        std::vector<Vector2f> positions = {{0, 0}, {0, 1}, {0.7f, 0.7f}, {1, 0}, {0.7f, -0.7f}, {0, -1}, {-0.7f, -0.7f}, {-1, 0}, {-0.7f, 0.7f}};
        std::vector<BlendTreeNodeConstant*> compass = {
            Make2dNode(arena, kBlendTreeFreeformDirectional2D, kDirectionX, kDirectionY, {1, 2, 3, 4, 5, 6, 7, 8, 9}, positions)};
        for (uint32_t k = 0; k < 9; ++k)
            compass.push_back(MakeLeaf(arena, k));
        directional = MakeTree(arena, compass);
        speeds = MakeTree(arena, {Make1dNode(arena, kSpeed, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}), MakeLeaf(arena, 0), MakeLeaf(arena, 1),
                                  MakeLeaf(arena, 2), MakeLeaf(arena, 3), MakeLeaf(arena, 4)});
        std::vector<Parameter> values;
        for (uint32_t k = 0; k < kParameterCount; ++k)
            values.push_back({k + 1, kFloatValueType, 0.0f});
        parameters = MakeParameters(arena, values);
        clips.assign(9, &clip);
        output.m_Leaves = leaves.data();
        output.m_LeafCapacity = uint32_t(leaves.size());
        treeMemory.m_NodeWeights = nodeWeights.data();
        treeMemory.m_ChildWeights = childWeights.data();
        treeMemory.m_NeighborScratch = neighbours.data();
        treeMemory.m_PairScratch = scratch.data();
        treeMemory.m_NodeCapacity = uint32_t(nodeWeights.size());
        input = {parameters.constant, parameters.values};
    }
    // Moves the parameters a little each frame so no two frames are alike.
    void SetFrame(int frame)
    {
        float* values = parameters.values->m_FloatValues.Get();
        values[kDirectionX - 1] = 0.9f * float((frame * 7) % 19 - 9) / 9.0f;
        values[kDirectionY - 1] = 0.9f * float((frame * 5) % 17 - 8) / 8.0f;
        values[kSpeed - 1] = float(frame % 41) / 10.0f;
    }
};

void BM_EvaluateBlendTrees(benchmark::State& state)
{
    ControllerTrees trees;
    int frame = 0;
    for (auto _ : state)
    {
        trees.SetFrame(++frame);
        EvaluateBlendTree(*trees.directional, trees.input, trees.output, trees.treeMemory, trees.clips);
        benchmark::DoNotOptimize(trees.output.m_Duration);
        EvaluateBlendTree(*trees.speeds, trees.input, trees.output, trees.treeMemory, trees.clips);
        benchmark::DoNotOptimize(trees.output.m_Duration);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NodeWeightsDirect(benchmark::State& state)
{
    ControllerTrees trees;
    const float* values = trees.parameters.values->m_FloatValues.Get();
    const Blend2dDataConstant& compass = *trees.directional->m_NodeArray[0]->m_Blend2dData;
    const Blend1dDataConstant& speeds = *trees.speeds->m_NodeArray[0]->m_Blend1dData;
    int frame = 0;
    for (auto _ : state)
    {
        trees.SetFrame(++frame);
        ComputeFreeformDirectionalWeights(compass, trees.weights.data(), trees.scratch.data(), values[kDirectionX - 1], values[kDirectionY - 1]);
        benchmark::DoNotOptimize(trees.weights.data());
        ComputeBlend1dWeights(speeds, trees.weights.data(), values[kSpeed - 1]);
        benchmark::DoNotOptimize(trees.weights.data());
    }
    state.SetItemsProcessed(state.iterations());
}
}

BENCHMARK(BM_EvaluateBlendTrees);
BENCHMARK(BM_NodeWeightsDirect);
// A budget, not a baseline: the trees' evaluation (parameters found among 20, the trees walked)
// against the same frame's node weight functions alone, called with the values at hand.
QUORL_BUDGET_RATIO(BM_EvaluateBlendTrees, BM_NodeWeightsDirect);
