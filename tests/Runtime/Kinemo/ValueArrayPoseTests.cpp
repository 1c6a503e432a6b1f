/*
 * Checks how animated values, stored by kind in a ValueArray, are laid over a skeleton's default
 * pose and read back out of a pose. PoseValuesFixture builds the chain, its defaults and one
 * position, rotation and scale, and an index table says which node each value drives. The tests
 * turn these into local matrices or a SkeletonPose and compare the result with the defaults
 * patched by hand. One test also carries the pose into a second ValueArray, using the same index
 * table in both directions.
 */
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Animator/AvatarFixture.h"
#include "Runtime/Kinemo/ValueArrayPose.h"

using namespace kinemo;
using kinemotest::RecordingAllocator;

namespace
{
// The fixture's three-node chain with values for node 1's position and rotation and node 2's scale.
struct PoseValuesFixture
{
    // Member order matters: the initialisers run from top to bottom, so the arena must exist
    // before the chain, the chain before its default pose, and the constant before the values that
    // are counted from it.
    memory::ChainedAllocator arena;
    RecordingAllocator allocator;
    skeleton::Skeleton* chain = avatarfixture::MakeChain(arena, avatarfixture::kNodeIds, 3);
    skeleton::SkeletonPose* defaults = avatarfixture::MakePose(arena, *chain);
    ValueArrayConstant* constant = kinemotest::MakeConstant(
        arena, {{1, 0, kPositionValueType, 0}, {2, 0, kQuaternionValueType, 0}, {3, 0, kScaleValueType, 0}});
    ValueArray* values = CreateValueArray(*constant, allocator);
    // One entry per node, naming its position, rotation and scale slots in that order. Node 0 is
    // driven by nothing, node 1 takes position 0 and rotation 0 but keeps its default scale, and
    // node 2 takes scale 0 alone.
    std::vector<TransformValueIndex> indices = {{}, {0, 0, kNotDrivenValue}, {kNotDrivenValue, kNotDrivenValue, 0}};

    PoseValuesFixture()
    {
        values->m_PositionValues[0] = math::float3(5, 6, 7);
        values->m_QuaternionValues[0] = math::float4(0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
        values->m_ScaleValues[0] = math::float3(2, 3, 4);
    }
    ~PoseValuesFixture() { DestroyValueArray(values, allocator); }
};

TEST(ValueArrayPose, ValuesToLocalMatricesLaysValuesOverTheDefaultPose)
{
    PoseValuesFixture f;
    skeleton::AffinePose* matrices = skeleton::CreateAffinePose(*f.chain, f.allocator);
    ValuesToLocalMatrices(*f.chain, *f.defaults, *f.values, f.indices.data(), *matrices, nullptr, 0);
    math::xform node1 = f.defaults->m_X[1], node2 = f.defaults->m_X[2];
    node1.t = f.values->m_PositionValues[0];
    node1.q = f.values->m_QuaternionValues[0];
    node2.s = f.values->m_ScaleValues[0];
    const math::xform expected[3] = {f.defaults->m_X[0], node1, node2};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c)
            kinemotest::ExpectNear(matrices->m_X[i].m_Col[c], skeleton::XformToAffine(expected[i]).m_Col[c]);

    // Skipped nodes (human bones) and nodes before the first are left alone.
    const int32_t skip[3] = {-1, 0, -1};
    // A skip entry of -1 lets a node through and 0 holds it back. With 1 as the first node, node 0
    // is left out by the start, node 1 by its skip entry, and node 2 alone is written.
    skeleton::AffinePose* untouched = skeleton::CreateAffinePose(*f.chain, f.allocator);
    untouched->m_X[0].m_Col[3] = math::float4(8, 8, 8, 0);
    ValuesToLocalMatrices(*f.chain, *f.defaults, *f.values, f.indices.data(), *untouched, skip, 1);
    EXPECT_EQ(untouched->m_X[0].m_Col[3], math::float4(8, 8, 8, 0));
    EXPECT_EQ(untouched->m_X[1].m_Col[3], math::float4(0, 0, 0, 0));
    EXPECT_EQ(untouched->m_X[2].m_Col[0], math::float4(2, 0, 0, 0));
    skeleton::DestroyAffinePose(untouched, f.allocator);
    skeleton::DestroyAffinePose(matrices, f.allocator);
}

TEST(ValueArrayPose, ChainsMoveBetweenPosesAndValues)
{
    PoseValuesFixture f;
    const int32_t identityMap[3] = {0, 1, 2};
    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(*f.chain, f.allocator);
    // From node 2 up to the root (node 0 excluded): node 0 keeps its identity.
    ValuesChainToSkeletonPose(*f.chain, *f.defaults, *f.values, f.indices.data(), identityMap, *pose, 2, 0);
    EXPECT_EQ(pose->m_X[0].t, math::float3(0, 0, 0));
    EXPECT_EQ(pose->m_X[1].t, math::float3(5, 6, 7));
    // Node 2 has no position slot, so its position comes from the defaults, where node i stands at
    // height i.
    EXPECT_EQ(pose->m_X[2].t, math::float3(0, 2, 0));
    EXPECT_EQ(pose->m_X[2].s, math::float3(2, 3, 4));

    // Back into fresh values; a node with no indices writes nothing.
    ValueArray* written = CreateValueArray(*f.constant, f.allocator);
    // The end node is excluded from the walk, so -1 takes it through the root as well.
    SkeletonPoseChainToValues(*f.chain, *pose, f.indices.data(), identityMap, *written, 2, -1);
    EXPECT_EQ(written->m_PositionValues[0], math::float3(5, 6, 7));
    EXPECT_EQ(written->m_ScaleValues[0], math::float3(2, 3, 4));
    pose->m_X[1].t = math::float3(-1, -1, -1);
    // Takes a node count instead of a chain and a map. Node 1's changed position must replace the
    // 5, 6, 7 written before.
    SkeletonPoseToValues(3, *pose, f.indices.data(), *written);
    EXPECT_EQ(written->m_PositionValues[0], math::float3(-1, -1, -1));
    DestroyValueArray(written, f.allocator);
    skeleton::DestroySkeletonPose(pose, f.allocator);
}

TEST(ValueArrayPose, ANodeWithNoIndicesKeepsItsDefaultPose)
{
    PoseValuesFixture f;
    const std::vector<TransformValueIndex> none(3);
    const int32_t identityMap[3] = {0, 1, 2};
    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(*f.chain, f.allocator);
    ValuesChainToSkeletonPose(*f.chain, *f.defaults, *f.values, none.data(), identityMap, *pose, 2, -1);
    skeleton::AffinePose* matrices = skeleton::CreateAffinePose(*f.chain, f.allocator);
    ValuesToLocalMatrices(*f.chain, *f.defaults, *f.values, none.data(), *matrices, nullptr, 0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pose->m_X[i], f.defaults->m_X[i]);
        EXPECT_EQ(matrices->m_X[i].m_Col[3], math::float4(0, float(i), 0, 0));
    }
    skeleton::DestroyAffinePose(matrices, f.allocator);
    skeleton::DestroySkeletonPose(pose, f.allocator);
}
}
