/*
 * Checks that ExtractRootMotionBone takes the root's motion out of the sampled hips, so that
 * composing the motion with the new hips gives the sampled pose again. SetUp prepares the avatar,
 * the values and the index table that leads from a bone to its values; the tests write a pose with
 * SetHips, extract in place and read the result with Hips.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animator/Director/RootMotionBoneExtraction.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/ValueArray.h"
#include "tests/Runtime/Animator/AvatarFixture.h"
#include "tests/Runtime/Kinemo/KinemoTestSupport.h"

using namespace kinemo;

namespace
{
// The avatar fixture's Root > Hips > Spine with Root > Hips as root-motion skeleton; the Hips
// take one position and one rotation value.
class RootMotionBoneExtraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        avatar = avatarfixture::MakeAvatar(arena, false, rootMotionBone);
        valueConstant = kinemotest::MakeConstant(arena, { { 1, 0, kPositionValueType, 0 }, { 2, 0, kQuaternionValueType, 0 } });
        values = CreateValueArray(*valueConstant, allocator);
        // Bone 1, the Hips, finds its position and its rotation in slot 0 of their arrays.
        indices[1].m_PositionIndex = 0;
        indices[1].m_RotationIndex = 0;
    }
    // The values must go back to the allocator that made them, while the constants live in the
    // arena.
    void TearDown() override { DestroyValueArray(values, allocator); }

    math::xform Hips() const
    {
        // The value array holds no scale here, so the pose keeps the default one.
        math::xform hips;
        hips.t = values->m_PositionValues.Get()[0];
        hips.q = values->m_QuaternionValues.Get()[0];
        return hips;
    }
    void SetHips(const math::xform& hips)
    {
        values->m_PositionValues.Get()[0] = hips.t;
        values->m_QuaternionValues.Get()[0] = hips.q;
    }

    int32_t rootMotionBone = 1;
    memory::ChainedAllocator arena;
    kinemotest::RecordingAllocator allocator;
    AvatarConstant* avatar = nullptr;
    ValueArrayConstant* valueConstant = nullptr;
    ValueArray* values = nullptr;
    TransformValueIndex indices[3];
};

void ExpectBonePositionNear(const math::float3& a, const math::float3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}

TEST_F(RootMotionBoneExtraction, TheBoneKeepsItsWorldPoseWhileTheRootMovesToTheMotion)
{
    math::xform hips;
    hips.t = math::float3(1.0f, 1.0f, 0.0f);
    SetHips(hips);
    math::xform motion;
    motion.t = math::float3(2.0f, 0.0f, 0.0f);
    ExtractRootMotionBone(*avatar, indices, motion, *values, allocator);
    // The sampled x of 1 minus the motion's 2 gives -1; y stays 1, as the motion has none.
    ExpectBonePositionNear(Hips().t, math::float3(-1.0f, 1.0f, 0.0f));

    // A turn of the root: the bone turns back by as much, so the composition is the bone as sampled.
    SetHips(hips);
    motion.t = math::float3(0.5f, 0.0f, 0.0f);
    // Half of 90 degrees is 45, whose sine and cosine are both the square root of 0.5.
    const float half = std::sqrt(0.5f);
    motion.q = math::float4(0.0f, half, 0.0f, half);   // a quarter turn about y
    ExtractRootMotionBone(*avatar, indices, motion, *values, allocator);
    const math::xform world = math::Compose(motion, Hips());
    ExpectBonePositionNear(world.t, hips.t);
    // A quaternion and its negative are the same rotation, so a w of -1 is the identity too.
    EXPECT_NEAR(std::abs(world.q.w), 1.0f, 1e-5f);
}

TEST_F(RootMotionBoneExtraction, AnAvatarWithoutRootMotionSkeletonKeepsItsValues)
{
    AvatarConstant* plain = avatarfixture::MakeAvatar(arena, false);
    math::xform hips;
    hips.t = math::float3(1.0f, 1.0f, 0.0f);
    SetHips(hips);
    math::xform motion;
    motion.t = math::float3(2.0f, 0.0f, 0.0f);
    ExtractRootMotionBone(*plain, indices, motion, *values, allocator);
    // The same pose and motion gave an x of -1 with a root-motion skeleton; without one it stays
    // 1.
    ExpectBonePositionNear(Hips().t, hips.t);
}
