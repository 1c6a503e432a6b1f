/*
 * Checks the link between an animator's value arrays and the transforms of a hierarchy. One test
 * binds hashed paths to transforms, reads their values into an array and writes masked values back
 * in separate scopes for the root and for what lies below it. The other compares the constant
 * curves of a clip set with an avatar's default pose, as a flattened hierarchy needs when
 * transforms are missing.
 */
#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "AvatarTestSupport.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorTransformBindings.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"
#include "tests/Runtime/Kinemo/KinemoTestSupport.h"

namespace
{
using kinemo::NameHash;

// The arena holds the constants for the length of a test. Value arrays and masks come from the
// other allocator and are destroyed explicitly.
class AnimatorTransformBinding : public avatartest::AvatarTest
{
protected:
    kinemo::memory::ChainedAllocator arena;
    kinemo::memory::KinemoAllocator allocator { kMemAnimation };
};

TEST_F(AnimatorTransformBinding, PathsBindTheFirstOfSameNamedChildrenAndMissingOnesStayUnbound)
{
    Transform& root = MakeNode("Root");
    Transform& arm = MakeNode("Arm", &root);
    Transform& hand = MakeNode("Hand", &arm);
    MakeNode("Arm", &root);   // a second child of the same name
    // The last number of each row is the slot within the array of that value type, not the row
    // number: "Leg" is the second position, so it owns m_PositionValues[1].
    const kinemo::ValueArrayConstant* values =
        kinemotest::MakeConstant(arena, { { NameHash(""), 0, kinemo::kPositionValueType, 0 },
                                          { NameHash("Arm/Hand"), 0, kinemo::kQuaternionValueType, 0 },
                                          { NameHash("Arm"), 0, kinemo::kScaleValueType, 0 },
                                          { NameHash("Leg"), 0, kinemo::kPositionValueType, 1 },
                                          { NameHash("Speed"), 0, kinemo::kFloatValueType, 0 } });
    AnimatorTransformBindings bindings;
    bindings.Bind(root, *values);
    // Five values give three entries: "Leg" matches no transform and "Speed" is a plain float.
    // Entries keep the order of the values.
    ASSERT_EQ(bindings.GetEntries().size(), 3u);
    EXPECT_EQ(bindings.GetEntries()[0].transform, &root);
    EXPECT_EQ(bindings.GetEntries()[1].transform, &hand);
    EXPECT_EQ(bindings.GetEntries()[2].transform, &arm);

    hand.SetLocalRotation(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    kinemo::ValueArray* read = kinemo::CreateValueArray(*values, allocator);
    // A marker for the slot of the unbound "Leg": reading must not overwrite it with a default.
    read->m_PositionValues[1] = kinemo::math::float3(7.0f, 7.0f, 7.0f);
    bindings.ReadValues(*read);
    EXPECT_EQ(read->m_QuaternionValues[0], kinemo::math::float4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(read->m_PositionValues[1], kinemo::math::float3(7.0f, 7.0f, 7.0f));   // unbound: left alone

    // Only the values the mask marks are written.
    kinemo::ValueArrayMask* mask = kinemo::CreateValueArrayMask(*values, allocator);
    read->m_PositionValues[0] = kinemo::math::float3(1.0f, 2.0f, 3.0f);
    read->m_ScaleValues[0] = kinemo::math::float3(2.0f, 2.0f, 2.0f);
    // The scale slot stays unmarked although its value was set to 2, so arm must still have scale
    // 1 after all three writes.
    mask->m_PositionValues[0] = 1;
    mask->m_QuaternionValues[0] = 1;
    read->m_QuaternionValues[0] = kinemo::math::float4(0.0f, 0.0f, 1.0f, 0.0f);
    // The hierarchy below and the root are written apart; a root scale write leaves its position.
    bindings.WriteValues(*read, *mask, AnimatorTransformBindings::WriteScope::kBelowRoot);
    // The root's position is marked and waiting, but this scope skips it; hand, below the root,
    // does receive its rotation.
    EXPECT_EQ(root.GetLocalPosition().y, 0.0f);
    EXPECT_EQ(hand.GetLocalRotation().z, 1.0f);
    bindings.WriteValues(*read, *mask, AnimatorTransformBindings::WriteScope::kRootScale);
    EXPECT_EQ(root.GetLocalPosition().y, 0.0f);
    bindings.WriteValues(*read, *mask, AnimatorTransformBindings::WriteScope::kRoot);
    EXPECT_EQ(root.GetLocalPosition().y, 2.0f);
    EXPECT_EQ(arm.GetLocalScale().x, 1.0f);
    kinemo::DestroyValueArrayMask(mask, allocator);
    kinemo::DestroyValueArray(read, allocator);
}

// The avatar's pose stands node i at (0, i, 0), unturned and unscaled; "Leg" is no node.
TEST_F(AnimatorTransformBinding, AFlattenedHierarchyComparesConstantsWithTheAvatarsPose)
{
    // These numbers are the attribute codes that a transform binding stores.
    constexpr uint32_t kPosition = 1, kRotation = 2, kScale = 3, kEuler = 4;
    struct Case
    {
        const char* name;
        uint32_t path;
        uint32_t attribute;
        std::vector<float> constant;
        bool holds;
    };
    // The tolerance is small: 2.000005 against the pose's 2 differs by 0.000005 and holds, while
    // 1.1 against 1 does not. An Euler constant never counts as held here, even with zero angles
    // on an unturned node. A path without a node has no pose to contradict, so it holds whatever
    // its value.
    const Case cases[] = {
        { "the pose's position", NameHash("Hips"), kPosition, { 0.0f, 1.0f, 0.0f }, true },
        { "another position", NameHash("Hips"), kPosition, { 0.0f, 1.1f, 0.0f }, false },
        { "within 1e-5", NameHash("Hips/Spine"), kPosition, { 0.0f, 2.000005f, 0.0f }, true },
        { "the pose's rotation", NameHash("Hips"), kRotation, { 0.0f, 0.0f, 0.0f, 1.0f }, true },
        { "the pose's scale", NameHash(""), kScale, { 1.0f, 1.0f, 1.0f }, true },
        { "an Euler rotation", NameHash("Hips"), kEuler, { 0.0f, 0.0f, 0.0f }, false },
        { "a path that is no node", NameHash("Leg"), kPosition, { 9.0f, 9.0f, 9.0f }, true },
    };
    const kinemo::AvatarConstant& avatar = *avatarfixture::MakeAvatar(arena, false);
    for (const Case& test : cases)
    {
        TransformBinding binding { test.path, test.attribute };
        std::vector<float> constant = test.constant;
        AnimationSetBindings set;
        set.transformCount = 1;
        // The set only points at the binding and the floats, so both locals must outlive the call
        // below.
        set.transformBindings = &binding;
        // The count is in floats, not curves: 3 for a position or scale, 4 for a rotation.
        set.constantCount = constant.size();
        set.constantValues = constant.data();
        EXPECT_EQ(AnimatorTransformBindings::SkeletonPoseHoldsEveryConstant(set, avatar), test.holds) << test.name;
    }
}
}
