/*
 * Clips are loaded from small field descriptions, merged into one animation set, and the result is
 * checked: which bindings are shared, how they are sorted, which are kept as constants, and which
 * clip curve feeds each slot. SetBindingsTest builds sets straight from clips, while the last two
 * tests go through a controller to reach layer masks, the parameter table and root motion flags. A
 * fixture holds one set at a time in m_Bindings, so a test that builds in a loop destroys the set
 * and clears the pointer before the next round.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorLayerRootMotion.h"
#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/KinemoTestSupport.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/ClassIDs.h"

using namespace kinemo;
using controllertest::Binding;
using controllertest::ControllerTest;
using controllertest::MuscleClipFields;

namespace
{
// Attribute numbers of transform bindings. Position, scale and Euler bindings take three curves
// each and a rotation takes four, which is where the curve counts passed to MuscleClipFields come
// from.
constexpr uint32_t kPosition = 1, kRotation = 2, kScale = 3, kEuler = 4;

// Builds the set of the clips without a controller and frees it with the test.
class SetBindingsTest : public ControllerTest
{
protected:
    // The set is freed before the base fixture tears down and while m_Allocator still lives. Tests
    // that loop leave m_Bindings null, so this call also runs with no set.
    void TearDown() override
    {
        DestroyAnimationSetBindings(m_Bindings, m_Allocator);
        ControllerTest::TearDown();
    }
    // Overwrites m_Bindings without freeing the old set. The returned reference is good until that
    // set is destroyed.
    const AnimationSetBindings& Build(std::vector<AnimationClip*> clips)
    {
        m_Bindings = BuildClipSetBindings(clips.data(), clips.size(), m_Allocator);
        EXPECT_NE(m_Bindings, nullptr);
        return *m_Bindings;
    }
    std::string Bindings(const std::vector<std::string>& bindings)
    {
        std::string json = "[";
        // A size above 1 means something already follows the opening bracket, so the comma goes
        // between entries only; an empty list gives "[]".
        for (const std::string& binding : bindings)
            json += (json.size() > 1 ? ", " : "") + binding;
        return json + "]";
    }

    // Has to be the allocator for both building and destroying the set.
    kinemotest::RecordingAllocator m_Allocator;
    AnimationSetBindings* m_Bindings = nullptr;
};

TEST_F(SetBindingsTest, PositionConstantInEveryClipEndsAfterTheAnimatedBindings)
{
    for (bool sameConstant : {true, false})
    {
        SCOPED_TRACE(sameConstant ? "same constant" : "different constants");
        // Three animated curves cover path 7 (curves 0-2); path 9 takes curves 3-5 from the
        // constants 1, 2, 3. Clip b has no animated curves and holds path 9 by constants alone.
        AnimationClip& a = LoadClip(MuscleClipFields(Bindings({Binding(7, kPosition, kClassIDTransform), Binding(9, kPosition, kClassIDTransform)}),
                                                     3, "[1, 2, 3]"));
        AnimationClip& b = LoadClip(MuscleClipFields(Bindings({Binding(9, kPosition, kClassIDTransform)}), 0, sameConstant ? "[1, 2, 3]" : "[1, 2, 4]"));
        const AnimationSetBindings& set = Build({&a, &b});
        // Path 9 appears in both clips but takes one slot, so three listed bindings make two.
        ASSERT_EQ(set.transformCount, 2u);
        if (sameConstant)
        {
            EXPECT_EQ(set.animatedTransformCount, 1u);
            EXPECT_EQ(set.transformBindings[0].path, 7u);
            EXPECT_EQ(set.transformBindings[1].path, 9u);
            ASSERT_EQ(set.constantCount, 3u);
            EXPECT_EQ(set.constantValues[2], 3.0f);
            // The constant curves need not be sampled: clip a's count stops after its animated binding.
            EXPECT_EQ(set.animationSet->m_ClipArray[0].m_CurveCount, 3u);
        }
        else
        {
            // One differing component, 3 against 4, is enough to make the whole position of path 9
            // animated, and no constant value is kept.
            EXPECT_EQ(set.animatedTransformCount, 2u);
            EXPECT_EQ(set.constantCount, 0u);
        }
        DestroyAnimationSetBindings(m_Bindings, m_Allocator);
        m_Bindings = nullptr;
    }
}

TEST_F(SetBindingsTest, QuaternionAndEulerCurvesOfOnePathShareASlot)
{
    AnimationClip& quaternion = LoadClip(MuscleClipFields(Bindings({Binding(5, kRotation, kClassIDTransform)}), 4));
    // Scale fills curves 0-2 and Euler curves 3-5, hence the Euler index 3 and scale index 0
    // expected below. Custom type 14 comes out as rotation order 4.
    AnimationClip& euler = LoadClip(MuscleClipFields(Bindings({Binding(4, kScale, kClassIDTransform), Binding(5, kEuler, kClassIDTransform, 14)}), 6));
    const AnimationSetBindings& set = Build({&quaternion, &euler});
    ASSERT_EQ(set.transformCount, 2u);
    // Rotation sorts before scale.
    EXPECT_EQ(set.transformBindings[0].path, 5u);
    const AnimationSetClip& first = set.animationSet->m_ClipArray[0];
    const AnimationSetClip& second = set.animationSet->m_ClipArray[1];
    // Both clips feed slot 0, each through its own index; -1 marks the form a clip doesn't have.
    EXPECT_EQ(first.m_Map.m_QuaternionIndex[0], 0);
    EXPECT_EQ(first.m_Map.m_EulerIndex[0], -1);
    EXPECT_EQ(second.m_Map.m_QuaternionIndex[0], -1);
    EXPECT_EQ(second.m_Map.m_EulerIndex[0], 3);
    EXPECT_EQ(second.m_Map.m_RotationOrder[0], 4);
    EXPECT_EQ(second.m_Map.m_ScaleIndex[0], 0);
    const ValueArrayConstant& values = *set.animationSet->m_DynamicValuesConstant;
    ASSERT_EQ(values.m_Count, 2u);
    // The shared slot is a quaternion value even though the second clip feeds it Euler angles.
    EXPECT_EQ(values.m_ValueArray[0].m_Type, uint32_t(kQuaternionValueType));
    EXPECT_EQ(values.m_ValueArray[0].m_ID, 5u);
}

TEST_F(SetBindingsTest, GravityWeightCurveSetsItsSlot)
{
    EXPECT_EQ(NameHash("GravityWeight"), 0x7D7FBE84u);
    for (bool withGravity : {false, true})
    {
        std::vector<std::string> bindings = {Binding(0, NameHash("Other"), kClassIDAnimator)};
        if (withGravity)
            bindings.push_back(Binding(0, NameHash("GravityWeight"), kClassIDAnimator));
        AnimationClip& clip = LoadClip(MuscleClipFields(Bindings(bindings), int(bindings.size())));
        const AnimationSetBindings& set = Build({&clip});
        // Both bindings share path and class, so the attribute hash decides their order. The
        // expected slot is worked out from the two hashes; without the curve the index is -1.
        const int32_t expected = withGravity ? int32_t(NameHash("GravityWeight") > NameHash("Other") ? 1 : 0) : -1;
        EXPECT_EQ(set.animationSet->m_GravityWeightIndex, expected);
        EXPECT_EQ(set.animationSet->m_ObjectStride, 4);
        DestroyAnimationSetBindings(m_Bindings, m_Allocator);
        m_Bindings = nullptr;
    }
}

TEST_F(SetBindingsTest, ReferenceAndFloatCurveOfOneTargetAreTwoBindings)
{
    // The reference is listed first and so reads curve 0, the float curve 1. Slots count per kind,
    // which makes both of them slot 0, while the value array puts the float before the reference.
    AnimationClip& clip = LoadClip(MuscleClipFields(Bindings({Binding(3, 77, 212, 0, 1), Binding(3, 77, 212, 0, 0)}), 2));
    const AnimationSetBindings& set = Build({&clip});
    EXPECT_EQ(set.floatCount, 1u);
    EXPECT_EQ(set.referenceCount, 1u);
    const AnimationSetClip& entry = set.animationSet->m_ClipArray[0];
    EXPECT_EQ(entry.m_Map.m_IntIndex[0], 0);
    EXPECT_EQ(entry.m_Map.m_FloatIndex[0], 1);
    const ValueArrayConstant& values = *set.animationSet->m_DynamicValuesConstant;
    EXPECT_EQ(values.m_ValueArray[0].m_Type, uint32_t(kFloatValueType));
    EXPECT_EQ(values.m_ValueArray[1].m_Type, uint32_t(kIntValueType));
}

// Pairs (first, second) where first sorts before second: the clip lists them the other way round.
TEST_F(SetBindingsTest, SortOrder)
{
    // Where a pair tests an early key, a later key points the other way. In "class ascending",
    // path 9 of class 23 must still come before path 1 of class 95, which sorting by path first
    // would get wrong.
    struct Pair
    {
        const char* what;
        uint32_t firstPath, firstAttribute;
        std::string first, second;
    } const pairs[] = {
        {"position before rotation", 9, kPosition, Binding(9, kPosition, kClassIDTransform), Binding(1, kRotation, kClassIDTransform)},
        {"Euler counts as rotation, then path", 1, kEuler, Binding(1, kEuler, kClassIDTransform, 10), Binding(2, kRotation, kClassIDTransform)},
        {"rotation before scale", 9, kRotation, Binding(9, kRotation, kClassIDTransform), Binding(1, kScale, kClassIDTransform)},
        {"class ascending", 9, 5, Binding(9, 5, 23), Binding(1, 5, 95)},
        {"custom type ascending", 9, 5, Binding(9, 5, 95, 0), Binding(1, 5, 95, 3)},
        {"path ascending", 1, 9, Binding(1, 9, 95), Binding(2, 5, 95)},
        {"attribute last", 1, 5, Binding(1, 5, 95), Binding(1, 6, 95)},
    };
    for (const Pair& pair : pairs)
    {
        SCOPED_TRACE(pair.what);
        // Eight animated curves cover the widest pair, a quaternion with a three-curve binding (4
        // + 3 = 7). Neither binding is then a constant, which would move it behind the animated
        // ones and hide the sort order.
        AnimationClip& clip = LoadClip(MuscleClipFields(Bindings({pair.second, pair.first}), 8));
        const AnimationSetBindings& set = Build({&clip});
        // Transform pairs and the other classes land in different lists, so the pair's class
        // decides which list is checked.
        if (set.transformCount != 0)
        {
            ASSERT_EQ(set.transformCount, 2u);
            EXPECT_EQ(set.transformBindings[0].path, pair.firstPath);
            EXPECT_EQ(set.transformBindings[0].attribute, pair.firstAttribute);
        }
        else
        {
            ASSERT_EQ(set.floatCount, 2u);
            EXPECT_EQ(set.floatBindings[0].path, pair.firstPath);
            EXPECT_EQ(set.floatBindings[0].attribute, pair.firstAttribute);
            // The first of the sorted pair takes float slot 0, which maps to the clip's second curve.
            EXPECT_EQ(set.animationSet->m_ClipArray[0].m_Map.m_FloatIndex[0], 1);
        }
        DestroyAnimationSetBindings(m_Bindings, m_Allocator);
        m_Bindings = nullptr;
    }
}

TEST_F(SetBindingsTest, CurveCountReachesTheLastAnimatedBindingOrMuscleCurve)
{
    AnimationClip& clip = LoadClip(MuscleClipFields(Bindings({Binding(1, kPosition, kClassIDTransform), Binding(0, 5, kClassIDAnimator, 8),
                                                              Binding(2, kScale, kClassIDTransform)}),
                                                    4, "[1, 1, 1]"));
    const AnimationSetBindings& set = Build({&clip});
    // Position (curves 0-2) animated, the muscle curve 3 animated, scale (4-6) constant.
    EXPECT_EQ(set.animationSet->m_ClipArray[0].m_CurveCount, 4u);
    // The animator binding with custom type 8 is a muscle curve: it takes no float slot, yet it
    // raises the curve count from 3 to 4.
    EXPECT_EQ(set.floatCount, 0u);
    EXPECT_EQ(set.animatedTransformCount, 1u);
    EXPECT_EQ(set.transformCount, 2u);
}

TEST_F(SetBindingsTest, NullClipsAndClipsWithoutMuscleClipContributeNothing)
{
    AnimationClip& legacy = MakeClip();
    const AnimationSetBindings& set = Build({nullptr, &legacy});
    EXPECT_EQ(set.transformCount + set.floatCount + set.referenceCount, 0u);
    // A clip that adds nothing still keeps its entry, so positions in m_ClipArray match the list
    // passed in.
    EXPECT_EQ(set.animationSet->m_ClipCount, 2u);
    EXPECT_EQ(set.animationSet->m_ClipArray[1].m_Clip, nullptr);
    EXPECT_EQ(set.animationSet->m_ClipArray[1].m_Map.m_FloatIndex, nullptr);
}

TEST_F(ControllerTest, LayerMasksAdmitFloatsRootsAndMaskedTransforms)
{
    // The count 14 more than covers the 3 + 4 + 4 + 1 = 12 curves, so all four bindings are
    // animated.
    AnimationClip& clip = LoadClip(MuscleClipFields(
        "[" + Binding(0, kPosition, kClassIDTransform) + ", " + Binding(NameHash("Hips"), kRotation, kClassIDTransform) + ", " +
            Binding(NameHash("Hips/Spine"), kRotation, kClassIDTransform) + ", " + Binding(0, NameHash("Speed"), kClassIDAnimator) + "]",
        14));
    AnimatorController& controller = LoadController(controllertest::LayoutControllerFields(controllertest::ClipReferences({&clip, &clip})));
    const AnimationSet& set = *controller.GetAnimationSetBindings()->animationSet;
    ASSERT_EQ(set.m_LayerCount, 3u);
    // Layer 0's mask is empty: everything; layer 1 names Hips with weight 1 and Spine with 0.
    const ValueArrayMask& open = *set.m_LayerMaskArray[0];
    const ValueArrayMask& masked = *set.m_LayerMaskArray[1];
    ASSERT_EQ(masked.m_QuaternionCount, 2u);
    EXPECT_EQ(open.m_QuaternionValues[1], 1);
    // Slots of one kind are sorted by path hash, so the hashes decide whether Hips is rotation 0
    // or 1.
    const bool hipsFirst = NameHash("Hips") < NameHash("Hips/Spine");
    EXPECT_EQ(masked.m_QuaternionValues[hipsFirst ? 0 : 1], 1);
    EXPECT_EQ(masked.m_QuaternionValues[hipsFirst ? 1 : 0], 0);
    // The mask doesn't name the root's path 0, yet the root position passes, and so does the
    // float, which isn't a transform.
    EXPECT_EQ(masked.m_PositionValues[0], 1);
    EXPECT_EQ(masked.m_FloatValues[0], 1);
    // The float curve on the Speed parameter drives it.
    EXPECT_EQ(set.m_ParameterTable[0], 0);
    // No curve drives parameter 1, so its entry is -1.
    EXPECT_EQ(set.m_ParameterTable[1], -1);
}

// Layer 0 has an empty mask, layer 1 names Hips (weight 1) and Hips/Spine (weight 0), layer 2 no
// mask at all.
TEST_F(ControllerTest, LayersMoveTheCharacterOnlyWhenTheirMaskLetsTheRootMotionBoneThrough)
{
    AnimationClip& clip = LoadClip(MuscleClipFields("[" + Binding(0, kPosition, kClassIDTransform) + "]", 3));
    AnimatorController& controller = LoadController(controllertest::LayoutControllerFields(controllertest::ClipReferences({&clip, &clip})));
    const ControllerConstant* constant = controller.GetControllerConstant(true);
    ASSERT_NE(constant, nullptr);
    uint32_t ids[] = { 0, NameHash("Hips"), NameHash("Hips/Spine"), NameHash("Hips/Leg") };
    // Borrows the local ids array and fills in just the node count and IDs.
    skeleton::Skeleton bones;
    bones.m_NodeCount = 4;
    bones.m_ID = ids;
    struct Case
    {
        int32_t rootMotionBone;
        // One flag per layer. Bone 1 is Hips, weight 1, so layer 1 passes; bone 2 has weight 0 and
        // bone 3, "Hips/Leg", isn't in the mask, so both stop it. Layers 0 and 2 pass in each
        // case.
        std::vector<uint8_t> flags;
    };
    // Without a root-motion bone the skeleton root (ID 0) decides, which layer 1's mask leaves out.
    for (const Case& test : { Case { -1, { 1, 0, 1 } }, Case { 1, { 1, 1, 1 } }, Case { 2, { 1, 0, 1 } }, Case { 3, { 1, 0, 1 } } })
    {
        AvatarConstant avatar;
        avatar.m_AvatarSkeleton = &bones;
        avatar.m_RootMotionBoneIndex = test.rootMotionBone;
        EXPECT_EQ(LayerRootMotionFlags(*constant, avatar), test.flags) << "root-motion bone " << test.rootMotionBone;
    }
}
}
