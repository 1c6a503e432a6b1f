/*
 * Converts poses between local and global space on a small branching skeleton, both as xforms and
 * as affine matrices, for whole skeletons and for single chains. It also covers node mapping by
 * ID, partial copies, and the creation, checking and destruction of skeletons. The fixture owns
 * the skeleton and every pose made through its two helpers, and its allocator fails a test that
 * leaks a block. Global values are computed from the local pose first and then serve as the
 * reference for the chain and rotation-only variants.
 */
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/Skeleton.h"

using namespace kinemo;
using namespace kinemo::skeleton;
using kinemo::math::float3;
using kinemo::math::float4;
using kinemo::math::float4x4;
using kinemo::math::xform;
using kinemotest::ExpectNear;
using kinemotest::RecordingAllocator;

namespace
{
// q must be of unit length (see Unit).
xform MakeXform(float3 t, float4 q, float3 s)
{
    xform x;
    x.t = t;
    x.q = q;
    x.s = s;
    return x;
}

float4 Unit(float4 q)
{
    return math::Normalize(q);
}

void ExpectNearXform(const xform& actual, const xform& expected, const char* what)
{
    ExpectNear(actual.t, expected.t, what);
    ExpectNear(actual.q, expected.q, what);
    ExpectNear(actual.s, expected.s, what);
}

void ExpectNearAffine(const float4x4& actual, const float4x4& expected, const char* what)
{
    for (int k = 0; k < 4; ++k)
        ExpectNear(actual.m_Col[k], expected.m_Col[k], what);
}

// 0 ─┬─ 1 ─┬─ 2
//    │     └─ 3
//    └─ 4 ─── 5
// with rotations and non-uniform scales everywhere.
class Skeletons : public ::testing::Test
{
protected:
    Skeletons()
    {
        skeleton = CreateSkeleton(6, 2, allocator);
        // Every parent comes before its children, as IsSkeletonConsistent demands.
        const int32_t parents[6] = {-1, 0, 1, 1, 0, 4};
        for (uint32_t i = 0; i < 6; ++i)
        {
            skeleton->m_Node[i].m_ParentId = parents[i];
            // IDs start at 100, so a lookup that mixed up IDs and indices would fail.
            skeleton->m_ID[i] = 100 + i;
        }
        skeleton->m_Node[2].m_AxesId = 1;
        // Made in the body rather than in an initialiser, because Pose appends to a vector that is
        // declared after this member.
        local = Pose();
        global = Pose();
        // Nodes 0, 1 and 4 have rotations that floats hold exactly, which lets some tests compare
        // without a tolerance.
        const xform nodes[6] = {
            MakeXform(float3(1, 2, 3), float4(0, 0, 1, 0), float3(2, 3, 4)),
            MakeXform(float3(1, 1, 1), float4(0, 0, 0, 1), float3(0.5f, 1, 2)),
            MakeXform(float3(0.5f, -1, 2), Unit(float4(0.2f, 0.1f, -0.3f, 0.9f)), float3(1.5f, 0.25f, 3)),
            MakeXform(float3(-2, 0.5f, 1), Unit(float4(-0.4f, 0.3f, 0.1f, 0.7f)), float3(0.8f, 1.2f, 0.6f)),
            MakeXform(float3(3, -1, 0.25f), float4(0.5f, 0.5f, -0.5f, 0.5f), float3(1, 2, 0.5f)),
            MakeXform(float3(0.1f, 0.2f, -0.3f), Unit(float4(0.1f, -0.7f, 0.2f, 0.6f)), float3(2, 0.5f, 1.25f)),
        };
        std::copy(nodes, nodes + 6, local->m_X.Get());
    }
    ~Skeletons() override
    {
        // All blocks have to go back here, before the allocator member is destroyed and checks for
        // live ones.
        for (SkeletonPose* pose : poses)
            DestroySkeletonPose(pose, allocator);
        for (AffinePose* pose : affinePoses)
            DestroyAffinePose(pose, allocator);
        DestroySkeleton(skeleton, allocator);
    }
    // Registers the new pose for the destructor, so tests must not destroy it themselves.
    SkeletonPose* Pose() { return poses.emplace_back(CreateSkeletonPose(*skeleton, allocator)); }
    AffinePose* Affine() { return affinePoses.emplace_back(CreateAffinePose(*skeleton, allocator)); }

    // Comes before the other members and so is destroyed after them.
    RecordingAllocator allocator;
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;
    std::vector<SkeletonPose*> poses;
    std::vector<AffinePose*> affinePoses;
};

TEST_F(Skeletons, GlobalPoseOfAChildIsItsParentsTransformApplied)
{
    SkeletonPoseComputeGlobal(*skeleton, *local, *global);
    EXPECT_EQ(global->m_X[0], local->m_X[0]);
    // A half turn about z maps the scaled (2, 3, 4) to (-2, -3, 4).
    EXPECT_EQ(global->m_X[1].t, float3(-1, -1, 7));
    EXPECT_EQ(global->m_X[1].q, float4(0, 0, 1, 0));
    // Scales multiply by component: 2 × 0.5, 3 × 1 and 4 × 2.
    EXPECT_EQ(global->m_X[1].s, float3(1, 3, 8));

    const float4x4 root = XformToAffine(global->m_X[0]);
    // The first three columns are the rotated axes times their scale: the half turn sends x to -x,
    // and 2 makes it -2. The translation column has 0, not 1, as its fourth value.
    EXPECT_EQ(root.m_Col[0], float4(-2, 0, 0, 0));
    EXPECT_EQ(root.m_Col[1], float4(0, -3, 0, 0));
    EXPECT_EQ(root.m_Col[2], float4(0, 0, 4, 0));
    EXPECT_EQ(root.m_Col[3], float4(1, 2, 3, 0));
}

TEST_F(Skeletons, LocalGlobalLocalRoundTrips)
{
    SkeletonPoseComputeGlobal(*skeleton, *local, *global);
    SkeletonPose* back = Pose();
    // The paths from the three leaves to the root cover all six nodes. Nodes 0 and 1 are written
    // more than once, which is harmless because input and output are separate poses.
    for (int32_t leaf : {2, 3, 5})
        SkeletonPoseComputeLocalChain(*skeleton, *global, *back, leaf, 0);
    for (uint32_t i = 0; i < 6; ++i)
        ExpectNearXform(back->m_X[i], local->m_X[i], "xform");

    AffinePose* localAffine = Affine();
    AffinePose* globalAffine = Affine();
    AffinePose* backAffine = Affine();
    SkeletonPoseToAffine(*local, *localAffine);
    AffinePoseComputeGlobal(*skeleton, *localAffine, *globalAffine);
    // Below a non-uniformly scaled parent a rotated child's matrix shears, which no xform holds;
    // up to the first rotated child both agree.
    for (uint32_t i : {0u, 1u})
        ExpectNearAffine(globalAffine->m_X[i], XformToAffine(global->m_X[i]), "affine global");
    // Matrices can hold the shear, so this round trip has to work for every node, including those
    // the xform comparison above leaves out.
    for (int32_t leaf : {2, 3, 5})
        AffinePoseComputeLocalChain(*skeleton, *globalAffine, *backAffine, leaf, 0);
    for (uint32_t i = 0; i < 6; ++i)
        ExpectNearAffine(backAffine->m_X[i], localAffine->m_X[i], "affine local");
}

TEST_F(Skeletons, ChainsGiveTheWholeSkeletonsResults)
{
    SkeletonPoseComputeGlobal(*skeleton, *local, *global);
    AffinePose* localAffine = Affine();
    AffinePose* globalAffine = Affine();
    SkeletonPoseToAffine(*local, *localAffine);
    AffinePoseComputeGlobal(*skeleton, *localAffine, *globalAffine);

    struct Case
    {
        const char* what;
        int32_t node, top;
        // The nodes that the call is expected to write.
        std::vector<uint32_t> computed;
    };
    // In the second case the climb from 5 passes 4 and 0 without meeting 3, so it ends at the
    // root. In the third only node 2 is computed, from the global value of its parent 1.
    const Case cases[] = {
        {"from the root", 2, 0, {0, 1, 2}},
        {"a top that is no ancestor runs to the root", 5, 3, {0, 4, 5}},
        {"from a top whose parent is already global", 2, 2, {2}},
    };
    for (const Case& c : cases)
    {
        SkeletonPose* chain = Pose();
        AffinePose* affineChain = Affine();
        // The top's parent is global already.
        SkeletonPoseCopy(*global, *chain);
        std::copy_n(globalAffine->m_X.Get(), 6, affineChain->m_X.Get());
        // Clears just the nodes the chain should fill. The others keep correct values, so a node
        // left out and a node wrongly overwritten both show in the comparison with the whole
        // skeleton.
        for (uint32_t i : c.computed)
            chain->m_X[i] = xform(), affineChain->m_X[i] = float4x4();
        SkeletonPoseComputeGlobalChain(*skeleton, *local, *chain, c.node, c.top);
        AffinePoseComputeGlobalChain(*skeleton, *localAffine, *affineChain, c.node, c.top);
        for (uint32_t i = 0; i < 6; ++i)
        {
            EXPECT_EQ(chain->m_X[i], global->m_X[i]) << c.what << ", node " << i;
            ExpectNearAffine(affineChain->m_X[i], globalAffine->m_X[i], c.what);
        }
    }

    // The local walk from 5 with top 3 also climbs to the root, which keeps its global value.
    SkeletonPose* walked = Pose();
    SkeletonPoseComputeLocalChain(*skeleton, *global, *walked, 5, 3);
    ExpectNearXform(walked->m_X[4], local->m_X[4], "node 4");
    // The root has no parent to be made relative to, so its local and global values are the same.
    EXPECT_EQ(walked->m_X[0], global->m_X[0]);
    EXPECT_EQ(walked->m_X[1], xform()) << "not on the chain";
}

TEST_F(Skeletons, RotationOnlyConversionsLeaveTranslationAndScale)
{
    SkeletonPoseComputeGlobal(*skeleton, *local, *global);
    SkeletonPose* rotations = Pose();
    // Needs only rotations, so it writes into a fresh pose whose translations and scales must
    // still be the defaults afterwards.
    SkeletonPoseComputeGlobalQ(*skeleton, *local, *rotations, 5, 0);
    for (uint32_t i : {0u, 4u, 5u})
    {
        ExpectNear(rotations->m_X[i].q, global->m_X[i].q, "global rotation");
        EXPECT_EQ(rotations->m_X[i].t, float3()) << i;
        EXPECT_EQ(rotations->m_X[i].s, float3(1, 1, 1)) << i;
    }
    SkeletonPose* back = Pose();
    // The inverse step, from global rotations back to local ones along 5, 4 and 0.
    SkeletonPoseComputeLocalQ(*skeleton, *global, *back, 5, 0);
    for (uint32_t i : {0u, 4u, 5u})
    {
        ExpectNear(back->m_X[i].q, local->m_X[i].q, "local rotation");
        EXPECT_EQ(back->m_X[i].t, float3()) << i;
    }
}

TEST_F(Skeletons, AZeroParentScaleLeavesThatComponentUndivided)
{
    // Both 0 and 1e-10 count as zero scale. With no rotation the translation (3, 4, 5) becomes (3,
    // 4 / 2, 5) and the scale (6, 4, 2) becomes (6, 4 / 2, 2); dividing by the other two would
    // give infinite or huge values.
    global->m_X[0] = MakeXform(float3(), float4(0, 0, 0, 1), float3(0, 2, 1e-10f));
    global->m_X[1] = MakeXform(float3(3, 4, 5), float4(0, 0, 0, 1), float3(6, 4, 2));
    SkeletonPoseComputeLocalChain(*skeleton, *global, *local, 1, 1);
    ExpectNear(local->m_X[1].t, float3(3, 2, 5), "translation");
    ExpectNear(local->m_X[1].s, float3(6, 2, 2), "scale");
}

TEST_F(Skeletons, ASingularAffineParentLeavesTheGlobalValues)
{
    AffinePose* globalAffine = Affine();
    AffinePose* localAffine = Affine();
    // A zero column leaves the matrix without an inverse.
    globalAffine->m_X[0].m_Col[0] = float4(0, 0, 0, 0);
    globalAffine->m_X[0].m_Col[3] = float4(1, 2, 3, 0);
    globalAffine->m_X[1] = XformToAffine(MakeXform(float3(4, 6, 8), float4(0, 0, 1, 0), float3(2, 3, 4)));
    AffinePoseComputeLocalChain(*skeleton, *globalAffine, *localAffine, 1, 1);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(localAffine->m_X[1].m_Col[k], globalAffine->m_X[1].m_Col[k]) << k;
    // Of the parent only its translation is taken off: (4, 6, 8) - (1, 2, 3).
    EXPECT_EQ(localAffine->m_X[1].m_Col[3], float4(3, 4, 5, 0));
}

TEST_F(Skeletons, NodesMapBetweenSkeletonsByID)
{
    Skeleton* other = CreateSkeleton(4, 0, allocator);
    // 101 appears twice and 999 has no counterpart, which covers duplicates and misses.
    const uint32_t ids[4] = {105, 101, 999, 101};
    std::copy_n(ids, 4, other->m_ID.Get());
    EXPECT_EQ(FindSkeletonNodeIndex(*skeleton, 103), 3);
    EXPECT_EQ(FindSkeletonNodeIndex(*skeleton, 999), -1);

    // One entry for each node of the source skeleton, holding an index into the target.
    std::vector<int32_t> map(4);
    MapSkeletonNodes(map.data(), *other, *skeleton);
    EXPECT_EQ(map, (std::vector<int32_t>{5, 1, -1, 1}));
    // Sized by the target skeleton, since the inverse is indexed by its nodes. Those that nothing
    // maps to get -1.
    std::vector<int32_t> inverse(6);
    InvertNodeMap(inverse.data(), map.data(), *other, *skeleton);
    // Nodes 1 and 3 both map to 1, so entry 1 holds 3; node 0 maps to 5, so entry 5 holds 0.
    EXPECT_EQ(inverse, (std::vector<int32_t>{-1, 3, -1, -1, -1, 0})) << "the later of two nodes mapped to one wins";
    DestroySkeleton(other, allocator);
}

TEST_F(Skeletons, PosesCopyAsFarAsBothReach)
{
    EXPECT_EQ(global->m_X[3], xform());
    Skeleton* small = CreateSkeleton(4, 0, allocator);
    SkeletonPose* shorter = CreateSkeletonPose(*small, allocator);
    SkeletonPoseCopy(*local, *shorter);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(shorter->m_X[i], local->m_X[i]);
    // The four nodes of the shorter pose are written and nodes 4 and 5 stay as they were.
    SkeletonPoseCopy(*shorter, *global);
    EXPECT_EQ(global->m_X[3], local->m_X[3]);
    EXPECT_EQ(global->m_X[4], xform());

    // Source node i goes to indices[i]. The entries -1 and 77 lie outside the six-node target and
    // are skipped, so only nodes 0 and 2 are copied, to 5 and 0.
    const int32_t indices[4] = {5, -1, 0, 77};
    SkeletonPoseCopyToIndices(*shorter, *global, 4, indices);
    EXPECT_EQ(global->m_X[5], local->m_X[0]);
    EXPECT_EQ(global->m_X[0], local->m_X[2]);
    AffinePose* affine = Affine();
    SkeletonPoseToAffineAtIndices(*shorter, *affine, 4, indices);
    ExpectNearAffine(affine->m_X[5], XformToAffine(local->m_X[0]), "at index 5");
    ExpectNearAffine(affine->m_X[1], float4x4(), "untouched");
    // These two were made without the fixture's helpers, so its destructor does not know them.
    DestroySkeletonPose(shorter, allocator);
    DestroySkeleton(small, allocator);
}

TEST(SkeletonRecords, CreationCopyAndConsistency)
{
    RecordingAllocator allocator;
    // Counts of zero give a valid record with null arrays.
    Skeleton* empty = CreateSkeleton(0, 0, allocator);
    EXPECT_TRUE(empty->m_Node.IsNull() && empty->m_ID.IsNull() && empty->m_AxesArray.IsNull());
    SkeletonPose* emptyPose = CreateSkeletonPose(*empty, allocator);
    EXPECT_TRUE(emptyPose->m_X.IsNull());
    DestroySkeletonPose(emptyPose, allocator);

    Skeleton* made = CreateSkeleton(3, 2, allocator);
    EXPECT_EQ(made->m_Node[2].m_ParentId, -1);
    EXPECT_EQ(made->m_Node[2].m_AxesId, -1);
    EXPECT_EQ(made->m_ID[2], 0u);
    EXPECT_EQ(made->m_AxesArray[1].m_Limit.m_Min, float3(1, 1, 1));
    EXPECT_EQ(made->m_AxesArray[1].m_Limit.m_Max, float3(-1, -1, -1));
    EXPECT_EQ(made->m_AxesArray[1].m_Type, 3u);
    // The empty skeleton and the empty pose took one block each, as the first two entries show.
    // The last four belong to the three-node skeleton: its record and its three arrays, of which
    // the axes need 16. Giving the pose back does not remove its entry.
    EXPECT_EQ(allocator.GetAlignments(), (std::vector<size_t>{8, 8, 8, 4, 4, 16}));

    struct Case
    {
        const char* what;
        std::vector<Node> nodes;
        bool consistent;
    };
    // Each pair is parent, then axes index. The skeleton has two axes, so 0, 1 and -1 are valid;
    // only node 0 may lack a parent, and a parent's index must be below its child's.
    const Case cases[] = {
        {"a tree", {{-1, -1}, {0, 1}, {0, 0}}, true},
        {"node 0 with a parent", {{1, -1}, {0, -1}, {0, -1}}, false},
        {"a parent after its child", {{-1, -1}, {2, -1}, {0, -1}}, false},
        {"a node its own parent", {{-1, -1}, {1, -1}, {0, -1}}, false},
        {"a second root", {{-1, -1}, {-1, -1}, {0, -1}}, false},
        {"axes out of range", {{-1, -1}, {0, 2}, {0, -1}}, false},
        {"negative axes other than -1", {{-1, -1}, {0, -2}, {0, -1}}, false},
    };
    for (const Case& c : cases)
    {
        // Overwrites the nodes in place, so the last case's values remain for the copy test
        // further down.
        std::copy(c.nodes.begin(), c.nodes.end(), made->m_Node.Get());
        EXPECT_EQ(IsSkeletonConsistent(*made), c.consistent) << c.what;
    }
    EXPECT_TRUE(IsSkeletonConsistent(*empty));
    // A node count without a node array has to be refused rather than read.
    Skeleton noNodes;
    noNodes.m_NodeCount = 2;
    EXPECT_FALSE(IsSkeletonConsistent(noNodes));

    // The copy goes into a skeleton that already has the same counts.
    Skeleton* copy = CreateSkeleton(3, 2, allocator);
    made->m_ID[1] = 7;
    made->m_AxesArray[1].m_Length = 2.5f;
    CopySkeleton(*made, *copy);
    EXPECT_EQ(copy->m_ID[1], 7u);
    // The -2 is left over from the last inconsistent case: copying takes the nodes as they are,
    // without checking them.
    EXPECT_EQ(copy->m_Node[1].m_AxesId, -2);
    EXPECT_EQ(copy->m_AxesArray[1].m_Length, 2.5f);
    // Destroying null is allowed and does nothing.
    for (Skeleton* skeleton : {empty, made, copy, static_cast<Skeleton*>(nullptr)})
        DestroySkeleton(skeleton, allocator);

    // A complete creation takes four blocks, so budgets 0 to 3 make each of them fail in turn.
    for (size_t budget = 0; budget < 4; ++budget)
    {
        // Its destructor expects no live blocks, so a failed creation must also give back the ones
        // it had already obtained.
        RecordingAllocator scarce(budget);
        EXPECT_EQ(CreateSkeleton(3, 2, scarce), nullptr) << budget;
    }
}
}
