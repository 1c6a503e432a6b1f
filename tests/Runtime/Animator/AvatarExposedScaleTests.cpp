/*
 * Checks when an exposed transform of a flattened hierarchy takes over the scale of its avatar
 * node. Each case binds the exposed transforms, marks those whose scale a clip set animates, and
 * then writes a global pose with a doubled node to see whether the scale reaches the transform.
 */
#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "AvatarTestSupport.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AvatarBoneBindings.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

namespace
{
using kinemo::NameHash;

class AvatarExposedScale : public avatartest::AvatarTest
{
protected:
    kinemo::memory::ChainedAllocator arena;
};

// The avatar is the chain "" > Hips > Hips/Spine; the flattened hierarchy exposes Hips below the root.
TEST_F(AvatarExposedScale, ExposedTransformsTakeTheirNodesScaleOnlyWhenAClipScalesItOrANodeAbove)
{
    Transform& root = MakeNode("Root");
    // No transform is made for the spine, so Hips is the one exposed transform and has index 0.
    Transform& hips = MakeNode("Hips", &root);
    constexpr uint32_t kPosition = 1, kScale = 3;
    struct Case
    {
        const char* name;
        bool humanoid;
        uint32_t path;
        uint32_t attribute;
        bool scaled;
    };
    // Scale is inherited downwards: a curve on Hips or on the node above it marks Hips, one on the
    // spine below does not. The last row repeats the second with a humanoid avatar, where the same
    // curve marks nothing.
    const Case cases[] = {
        { "scale of the exposed node", false, NameHash("Hips"), kScale, true },
        { "scale of the skeleton root above it", false, NameHash(""), kScale, true },
        { "scale of a node below it", false, NameHash("Hips/Spine"), kScale, false },
        { "a position curve", false, NameHash("Hips"), kPosition, false },
        { "a humanoid's human bone", true, NameHash(""), kScale, false },
    };
    for (const Case& test : cases)
    {
        const kinemo::AvatarConstant& avatar = *avatarfixture::MakeAvatar(arena, test.humanoid);
        AvatarBoneBindings bones;
        bones.BindExposed(root, avatar);
        ASSERT_EQ(bones.GetExposedCount(), 1u) << test.name;
        TransformBinding binding { test.path, test.attribute };
        AnimationSetBindings set;
        set.transformCount = 1;
        set.transformBindings = &binding;
        bones.MarkExposedScale(set, avatar);
        EXPECT_EQ(bones.IsExposedScaled(0), test.scaled) << test.name;

        // The node stands twice as large as the root: only a scaled exposed transform shows it.
        kinemo::skeleton::AffinePose& global = *kinemo::skeleton::CreateAffinePose(*avatar.m_AvatarSkeleton, arena);
        kinemo::math::xform node;
        node.t = kinemo::math::float3(0.0f, 1.0f, 0.0f);
        node.s = kinemo::math::float3(2.0f, 2.0f, 2.0f);
        global.m_X[0] = kinemo::skeleton::XformToAffine(kinemo::math::xform());
        global.m_X[1] = kinemo::skeleton::XformToAffine(node);
        // All cases share this transform, and a scaled case leaves it at 2, so it is reset before
        // each write.
        hips.SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));
        bones.WriteExposed(global);
        // The position is written in every case, scaled or not; the root node is at the origin
        // with scale 1, so the local height equals the global 1.
        EXPECT_NEAR(hips.GetLocalPosition().y, 1.0f, 1e-5f) << test.name;
        EXPECT_NEAR(hips.GetLocalScale().x, test.scaled ? 2.0f : 1.0f, 1e-5f) << test.name;
    }
}
}
