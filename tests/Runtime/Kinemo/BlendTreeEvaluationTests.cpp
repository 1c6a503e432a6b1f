// Blend tree weights: the five node kinds, the tree walk, and the degenerate inputs that must still
// give finite, non-negative weights.
#include <gtest/gtest.h>

#include <numeric>

#include "Runtime/Kinemo/BlendTreeEvaluation.h"
#include "ControllerRecordBuilders.h"
#include "KinemoTestSupport.h"

using namespace kinemo;
using namespace kinemotest;
using kinemo::memory::ChainedAllocator;

namespace
{
// Parameter IDs that tie a node to an entry in the parameter table. They only need to differ from
// one another.
constexpr uint32_t kBlendX = 11;
constexpr uint32_t kBlendY = 12;
constexpr uint32_t kDirectA = 13;
constexpr uint32_t kDirectB = 14;

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what)
{
    // The size check must come first: it leaves this helper on a mismatch, before the loop could
    // read past the end of the shorter list. It does not stop the calling test.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-5f) << what << " child " << k;
}

std::vector<float> Weights1d(const std::vector<float>& thresholds, float x)
{
    ChainedAllocator arena;
    Blend1dDataConstant data;
    CopyToArena(arena, thresholds, data.m_ChildThresholdCount, data.m_ChildThresholdArray);
    // Weights start at -1, a value no expectation contains, so a child that the function fails to
    // write is caught.
    std::vector<float> weights(thresholds.size(), -1.0f);
    ComputeBlend1dWeights(data, weights.data(), x);
    return weights;
}

// Runs one of the three 2D kinds on its own, without a tree. Any type other than the two
// directional ones is treated as freeform cartesian.
std::vector<float> Weights2d(uint32_t type, const std::vector<Vector2f>& positions, Vector2f p)
{
    ChainedAllocator arena;
    Blend2dDataConstant data;
    // The last argument is true only for freeform directional, whose pair data is prepared
    // differently; it has to match the function called below.
    Fill2dData(arena, data, positions, type == kBlendTreeFreeformDirectional2D);
    std::vector<float> weights(positions.size(), -1.0f);
    // The freeform kinds need two scratch floats per child; simple directional needs none.
    std::vector<float> scratch(positions.size() * 2);
    if (type == kBlendTreeSimpleDirectional2D)
        ComputeSimpleDirectionalWeights(data, weights.data(), p.x, p.y);
    else if (type == kBlendTreeFreeformDirectional2D)
        ComputeFreeformDirectionalWeights(data, weights.data(), scratch.data(), p.x, p.y);
    else
        ComputeFreeformCartesianWeights(data, weights.data(), scratch.data(), p.x, p.y);
    return weights;
}

// The rule for a usable set of weights: finite, not negative, and adding up to 1. Layouts that
// give all zeros, or 1 to each of two equal thresholds, break the sum on purpose and are checked
// with ExpectWeights alone.
void ExpectShares(const std::vector<float>& weights, const std::string& what)
{
    for (float w : weights)
    {
        EXPECT_TRUE(std::isfinite(w)) << what;
        EXPECT_GE(w, 0.0f) << what;
    }
    EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-5f) << what;
}

// One tree evaluated with its parameters and clips, leaves read back up to the end marker.
struct TreeRun
{
    ChainedAllocator arena;
    RecordingAllocator allocator;
    std::vector<ClipMuscleConstant> clipStore = std::vector<ClipMuscleConstant>(4);
    // Points into clipStore, so that vector must not grow or be replaced once the constructor has
    // run.
    std::vector<const ClipMuscleConstant*> clips;
    BlendTreeOutput* output = nullptr;
    BlendTreeMemory* memory = nullptr;

    // The leaf capacity limits how many leaves a run can report, the node capacity how large a
    // tree it can evaluate. Tests make either one too small on purpose.
    TreeRun(uint32_t leafCapacity, uint32_t nodeCapacity)
    {
        for (size_t k = 0; k < clipStore.size(); ++k)
        {
            clipStore[k].m_StopTime = float(k + 1); // clip k lasts k + 1 seconds
            clips.push_back(&clipStore[k]);
        }
        output = CreateBlendTreeOutput(leafCapacity, allocator);
        memory = CreateBlendTreeMemory(nodeCapacity, allocator);
    }
    // The body runs before the members are destroyed, so the allocator is still alive when both
    // records are given back.
    ~TreeRun()
    {
        DestroyBlendTreeOutput(output, allocator);
        DestroyBlendTreeMemory(memory, allocator);
    }
    // Evaluates into the shared output and memory, which keep their contents between calls, so a
    // second call on the same object also shows whether old results leak through. The leaves are
    // copied out, so a returned list stays valid after the next run.
    std::vector<BlendTreeLeaf> Evaluate(const BlendTreeConstant& tree, const ParameterTable& parameters)
    {
        BlendTreeInput input{parameters.constant, parameters.values};
        EvaluateBlendTree(tree, input, *output, *memory, clips);
        std::vector<BlendTreeLeaf> leaves;
        // A full array has no room for an end marker, so the capacity has to stop the loop as
        // well, and it is tested before the leaf is read.
        for (uint32_t k = 0; k < output->m_LeafCapacity && output->m_Leaves[k].clipId != kNoClip; ++k)
            leaves.push_back(output->m_Leaves[k]);
        return leaves;
    }
};
}

// Between two thresholds the weight splits by distance: x = 0.5 between 0 and 1 gives 0.5 to each.
// Outside the range the nearest end child takes everything, so x = 5 over {0, 1, 2} gives the last
// child 1.
TEST(BlendTreeWeights, OneDimensionalThresholdsClampAndShareBetweenNeighbours)
{
    struct Case
    {
        std::vector<float> thresholds;
        float x;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{0, 1, 2}, 0.5f, {0.5f, 0.5f, 0}},
        {{0, 1, 2}, 5.0f, {0, 0, 1}},
        {{0, 1, 2}, -1.0f, {1, 0, 0}},
        {{0, 1, 2}, 1.0f, {0, 1, 0}},
        {{0, 1, 1, 2}, 1.0f, {0, 1, 1, 0}}, // equal thresholds: weight 1 each, no division by zero
        {{3}, 7.0f, {1}},
    };
    for (const Case& c : cases)
        ExpectWeights(Weights1d(c.thresholds, c.x), c.expected, "x = " + std::to_string(c.x));
}

// P is split between the two directions on either side of it, and the centre child takes what is
// left up to 1. At (0.25, 0) the right child gets 0.25 and the centre 0.75; at (2, 0) the right
// child is held at 1 and nothing is left for the centre.
TEST(BlendTreeWeights, SimpleDirectionalFourDirectionsAndCentre)
{
    // centre, forward, right, back, left
    const std::vector<Vector2f> positions = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    struct Case
    {
        Vector2f p;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0, 0, 0, 0}},
        {{0.5f, 0.5f}, {0, 0.5f, 0.5f, 0, 0}},
        {{0.25f, 0}, {0.75f, 0, 0.25f, 0, 0}},
        {{2, 0}, {0, 0, 1, 0, 0}},
        {{-0.5f, -0.5f}, {0, 0, 0, 0.5f, 0.5f}},
        {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const std::string what = "P = (" + std::to_string(c.p.x) + ", " + std::to_string(c.p.y) + ")";
        const std::vector<float> weights = Weights2d(kBlendTreeSimpleDirectional2D, positions, c.p);
        ExpectWeights(weights, c.expected, what);
        ExpectShares(weights, what);
    }
}

TEST(BlendTreeWeights, SimpleDirectionalDegenerateLayouts)
{
    // No child at the centre: P at the origin shares equally.
    ExpectWeights(Weights2d(kBlendTreeSimpleDirectional2D, {{0, 1}, {1, 0}, {0, -1}}, {0, 0}), {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}, "no centre");
    // Two children at the centre cannot share: all 0.
    ExpectWeights(Weights2d(kBlendTreeSimpleDirectional2D, {{0, 0}, {0, 0}, {1, 0}}, {0.5f, 0.5f}), {0, 0, 0}, "two centres");
    // Opposite directions on either side of P: no triangle (det 0); each takes its projection and
    // the rest is shared, never infinite.
    const std::vector<float> opposite = Weights2d(kBlendTreeSimpleDirectional2D, {{1, 0}, {-1, 0}}, {0.5f, 0.1f});
    // P's projection is 0.5 on the first child and negative, so 0, on the second. The remaining
    // 0.5 is split evenly: 0.5 + 0.25 = 0.75 and 0 + 0.25 = 0.25.
    ExpectWeights(opposite, {0.75f, 0.25f}, "opposite");
    ExpectShares(opposite, "opposite");
    const std::vector<float> withCentre = Weights2d(kBlendTreeSimpleDirectional2D, {{1, 0}, {-1, 0}, {0, 0}}, {-2.0f, 0.1f});
    // The projection of 2 on the second child is cut to 1, which leaves nothing for the centre.
    ExpectWeights(withCentre, {0, 1, 0}, "opposite beyond the child");
}

// The freeform kinds weigh each child against every other one, so most points are checked only for
// being valid shares; exact values are asserted on a child's own position and for the fallback.
TEST(BlendTreeWeights, FreeformKindsGiveSharesAndFallBackToEqualWeights)
{
    const std::vector<Vector2f> compass = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (uint32_t type : {kBlendTreeFreeformDirectional2D, kBlendTreeFreeformCartesian2D})
        for (Vector2f p : {Vector2f(0, 0), Vector2f(0.3f, 0.6f), Vector2f(-0.7f, -0.2f), Vector2f(2, 2)})
        {
            // Carries type and position into the failure message, since all combinations run
            // through the same check.
            const std::string what = "type " + std::to_string(type) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            ExpectShares(Weights2d(type, compass, p), what);
        }
    // On a child, that child plays alone.
    ExpectWeights(Weights2d(kBlendTreeFreeformCartesian2D, compass, {1, 0}), {0, 0, 1, 0, 0}, "cartesian on a child");
    ExpectWeights(Weights2d(kBlendTreeFreeformDirectional2D, compass, {0, 1}), {0, 1, 0, 0, 0}, "directional on a child");
    // Two children at one place: their pair restricts nothing, weights stay finite.
    ExpectShares(Weights2d(kBlendTreeFreeformDirectional2D, {{1, 0}, {1, 0}, {0, 1}}, {1, 0}), "directional twins");

    // Pairs that rule every child out: 1 / n each in both kinds.
    ChainedAllocator arena;
    Blend2dDataConstant data;
    Fill2dData(arena, data, {{0, 0}, {1, 0}}, false);
    // Entries 1 and 2 are the two ordered pairs of two children; 0 and 3 would pair a child with
    // itself. The large factor makes each child cut the other down to 0 at the midpoint, so there
    // is no total to divide by.
    data.m_ChildPairAvgMagInvArray[1] = 10.0f;
    data.m_ChildPairAvgMagInvArray[2] = 10.0f;
    std::vector<float> weights(2), scratch(4);
    ComputeFreeformCartesianWeights(data, weights.data(), scratch.data(), 0.5f, 0.0f);
    ExpectWeights(weights, {0.5f, 0.5f}, "cartesian all ruled out");
    Blend2dDataConstant polar;
    Fill2dData(arena, polar, {{1, 0}, {0, 1}}, true);
    // Two children make a 2 × 2 table of pairs, so all four entries are overwritten with values
    // that rule both children out.
    for (uint32_t k = 0; k < 4; ++k)
    {
        polar.m_ChildPairVectorArray[k] = Vector2f(0, -1);
        polar.m_ChildPairAvgMagInvArray[k] = 10.0f;
    }
    ComputeFreeformDirectionalWeights(polar, weights.data(), scratch.data(), 0.1f, 0.1f);
    ExpectWeights(weights, {0.5f, 0.5f}, "directional all ruled out");
}

// Weights of 0.6 and 0.8 add up to 1.4 and are divided by it only when the node asks for that.
// With -0.5 and 0.3 the total is -0.2, which is not above 1, so 0.3 stays as it is although
// normalising is on.
TEST(BlendTreeWalk, DirectNodesNormaliseOnlyAboveOne)
{
    struct Case
    {
        float a, b;
        bool normalized;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {0.6f, 0.8f, false, {0.6f, 0.8f}},
        {0.6f, 0.8f, true, {0.6f / 1.4f, 0.8f / 1.4f}},
        {-0.5f, 0.3f, true, {0.3f}}, // the negative child gets nothing and counts against the total
    };
    for (const Case& c : cases)
    {
        TreeRun run(4, 3);
        BlendTreeConstant* tree = MakeTree(run.arena, {MakeDirectNode(run.arena, {1, 2}, {kDirectA, kDirectB}, c.normalized),
                                                       MakeLeaf(run.arena, 0), MakeLeaf(run.arena, 1)});
        const ParameterTable parameters = MakeParameters(run.arena, {{kDirectA, kinemo::kFloatValueType, c.a}, {kDirectB, kinemo::kFloatValueType, c.b}});
        std::vector<float> weights;
        // Leaves without weight are not reported, which is why the case with the negative child
        // expects one entry instead of two.
        for (const BlendTreeLeaf& leaf : run.Evaluate(*tree, parameters))
            weights.push_back(leaf.weight);
        ExpectWeights(weights, c.expected, "direct " + std::to_string(c.a) + ", " + std::to_string(c.b));
    }
}

// With both parameters at 1 the walk goes through the inner node to its second leaf; with both at
// 0 it stops at the first leaf of the root. Each run therefore reports one leaf, whose fields can
// be checked exactly.
TEST(BlendTreeWalk, LeavesCarryTheirIndexClipAndTimingAndTheDurationIsWeighted)
{
    TreeRun run(4, 5);
    // root 1D over [leaf clip 0, inner 1D over [leaf clip 1, leaf clip 2]]
    BlendTreeConstant* tree = MakeTree(run.arena, {Make1dNode(run.arena, kBlendX, {1, 2}, {0, 1}), MakeLeaf(run.arena, 0, 2.0f, 0.25f, true),
                                                   Make1dNode(run.arena, kBlendY, {3, 4}, {0, 1}), MakeLeaf(run.arena, 1),
                                                   MakeLeaf(run.arena, 2, 0.5f)});
    const ParameterTable parameters = MakeParameters(run.arena, {{kBlendX, kinemo::kFloatValueType, 1.0f}, {kBlendY, kinemo::kFloatValueType, 1.0f}});
    const std::vector<BlendTreeLeaf> leaves = run.Evaluate(*tree, parameters);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].clipId, 2u);
    EXPECT_EQ(leaves[0].leafIndex, 2u) << "leaves of weight 0 still count";
    // This is 1 / 0.5, the inverse of the leaf's own duration factor. The clip's length does not
    // enter here, only in the total below.
    EXPECT_FLOAT_EQ(leaves[0].inverseDuration, 2.0f);
    // Clip 2 lasts 3 seconds and the leaf halves that, so the tree lasts 1.5 seconds.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 3.0f * 0.5f);

    const ParameterTable left = MakeParameters(run.arena, {{kBlendX, kinemo::kFloatValueType, 0.0f}, {kBlendY, kinemo::kFloatValueType, 0.0f}});
    const std::vector<BlendTreeLeaf> first = run.Evaluate(*tree, left);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].clipId, 0u);
    EXPECT_EQ(first[0].mirror, 1);
    EXPECT_FLOAT_EQ(first[0].cycleOffset, 0.25f);
    EXPECT_FLOAT_EQ(first[0].inverseDuration, 0.5f);
    // Clip 0 lasts 1 second and its leaf's factor of 2 stretches that to 2 seconds.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 1.0f * 2.0f);
}

TEST(BlendTreeWalk, PartialWeightScalesTheDurationAndNoWeightGivesOne)
{
    TreeRun run(4, 3);
    BlendTreeConstant* tree = MakeTree(run.arena, {MakeDirectNode(run.arena, {1, 2}, {kDirectA, kDirectB}, false),
                                                   MakeLeaf(run.arena, 1), MakeLeaf(run.arena, 3)});
    run.Evaluate(*tree, MakeParameters(run.arena, {{kDirectA, kinemo::kFloatValueType, 0.5f}, {kDirectB, kinemo::kFloatValueType, 0.0f}}));
    // The weighted length, 0.5 × 2 s = 1 s, is divided by the total weight of 0.5. Clip 3 has
    // weight 0 and adds nothing.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 2.0f) << "2 s at weight 0.5 reports twice its weighted 1 s";
    EXPECT_TRUE(run.Evaluate(*tree, MakeParameters(run.arena, {})).empty());
    // With a total weight of 0 there is nothing to divide by, so the duration is a fixed 1, not 0
    // or NaN. A tree without nodes, checked below, gives the same.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 1.0f);
    EXPECT_TRUE(run.Evaluate(*MakeTree(run.arena, {}), MakeParameters(run.arena, {})).empty());
    EXPECT_FLOAT_EQ(run.output->m_Duration, 1.0f);
}

// One object is reused across several runs on purpose: leaves or weights surviving from an earlier
// run would show up as extra leaves in a later one.
TEST(BlendTreeWalk, MissingParameterFullCapacityAndOversizedTreesWriteNothingStale)
{
    // Room for one leaf but for all three nodes, so here only the leaf array can run full.
    TreeRun run(1, 3);
    BlendTreeConstant* tree = MakeTree(run.arena, {Make1dNode(run.arena, kBlendX, {1, 2}, {0, 1}), MakeLeaf(run.arena, 0), MakeLeaf(run.arena, 1)});
    // Both leaves weighted, room for one: the second is left out, nothing is written past the array.
    std::vector<BlendTreeLeaf> leaves = run.Evaluate(*tree, MakeParameters(run.arena, {{kBlendX, kinemo::kFloatValueType, 0.5f}}));
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].clipId, 0u);
    // The parameter is gone (or of another kind): no child inherits the weights of the last run.
    EXPECT_TRUE(run.Evaluate(*tree, MakeParameters(run.arena, {})).empty());
    // The ID matches but the value is an int where the node needs a float; this counts as missing
    // and is not converted.
    EXPECT_TRUE(run.Evaluate(*tree, MakeParameters(run.arena, {{kBlendX, kIntValueType, 1.0f}})).empty());
    // A clip ID past the clip list plays with length 0.
    BlendTreeConstant* unknownClip = MakeTree(run.arena, {MakeLeaf(run.arena, 40)});
    leaves = run.Evaluate(*unknownClip, MakeParameters(run.arena, {}));
    ASSERT_EQ(leaves.size(), 1u);
    // The leaf does have weight, so this is a real length of 0 and not the fallback of 1 used when
    // nothing plays.
    EXPECT_FLOAT_EQ(run.output->m_Duration, 0.0f);
    // More nodes than the memory was made for: nothing is evaluated.
    TreeRun small(4, 2);
    // The tree has three nodes against a capacity of two. It still lives in run's arena, so run
    // has to outlive this call.
    EXPECT_TRUE(small.Evaluate(*tree, MakeParameters(small.arena, {{kBlendX, kinemo::kFloatValueType, 0.5f}})).empty());
}
