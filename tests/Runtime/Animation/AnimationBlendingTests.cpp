/*
 * Plays legacy clips with known root positions and checks the blended transform after
 * UpdateAnimation. ConstantClip builds the clips, WithClips puts them on an Animation, and
 * SetPlaying sets a state's weight and layer directly. Because most clips hold one value, the
 * resulting x shows how the weights were shared. Layer blending and random sets run through both
 * the fast and the general path, which must agree.
 */
#include <cmath>
#include <random>

#include "AnimationTestSupport.h"
#include "LegacyAnimationFixtures.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Core/Math/Quaternionf.h"

namespace animtest
{
namespace
{
// A legacy clip whose root position is the constant x (one key) and, with a rotation, whose root
// rotation is the constant quaternion.
std::string ConstantClip(const std::string& name, float x, const char* rotationJson = nullptr)
{
    // Two equal keys at 0 and 1 hold the position constant over one second. The name is pasted
    // into the JSON unescaped, so it must not contain quotes or backslashes.
    std::string fields = R"({"m_Name": ")" + name + R"(", "m_Legacy": true, "m_WrapMode": 2,
        "m_PositionCurves": [{"path": "", "curve": {"m_Curve": [{"time": 0, "value": {"x": )" + std::to_string(x) +
                         R"(, "y": 0, "z": 0}}, {"time": 1, "value": {"x": )" + std::to_string(x) + R"(, "y": 0, "z": 0}}]}}])";
    if (rotationJson != nullptr)
        fields += R"(, "m_RotationCurves": [{"path": "", "curve": {"m_Curve": [{"time": 0, "value": )" + std::string(rotationJson) + "}]}}]";
    return fields + "}";
}

class AnimationBlendingTest : public LegacyAnimationTest
{
protected:
    Animation& WithClips(Transform& root, const std::vector<std::pair<std::string, float>>& clips)
    {
        std::vector<AnimationClip*> made;
        for (const auto& [name, x] : clips)
            made.push_back(&MakeClip(ConstantClip(name, x)));
        return MakeAnimation(root, made);
    }
    // The name must belong to a clip already given to the animation, since the state is
    // dereferenced without a check.
    static void SetPlaying(Animation& animation, const char* name, float weight, int layer = 0)
    {
        AnimationState& state = *animation.GetState(name);
        state.SetEnabled(true);
        state.SetWeight(weight);
        state.SetLayer(layer);
    }
};
}

TEST_F(AnimationBlendingTest, LayerWeightsShareOutOneWholeWeight)
{
    // Higher layers take their weight first and lower layers share what is left: 0.4 on layer 1
    // leaves 0.6, so 4 + 12 = 16. Within a layer, weights totalling more than 1 are scaled down:
    // 0.5 and 1.5 become 0.25 and 0.75, so 2.5 + 15 = 17.5. A lone state at 0.3 has nothing to
    // share with and still writes 10.
    struct Case
    {
        const char* what;
        std::vector<std::tuple<const char*, float, int>> playing; // name, weight, layer
        float expectedX;
    };
    // Clip values: a 10, b 20, idle 30, run 40, walk 50.
    const Case cases[] = {
        {"one state at 0.3 writes its full value", {{"a", 0.3f, 0}}, 10.0f},
        {"layer 1 at 0.4 over layer 0 at 1", {{"a", 0.4f, 1}, {"b", 1.0f, 0}}, 0.4f * 10.0f + 0.6f * 20.0f},
        {"run on layer 1 takes all over idle", {{"run", 1.0f, 1}, {"idle", 1.0f, 0}}, 40.0f},
        {"two states of one layer by weight", {{"a", 0.5f, 0}, {"b", 1.5f, 0}}, 0.25f * 10.0f + 0.75f * 20.0f},
    };
    for (const Case& c : cases)
    {
        for (bool general : {false, true})
        {
            // Each run gets its own node, so a position left by the fast path cannot make the
            // general path pass.
            Transform& root = MakeNode(c.what);
            Animation& animation = WithClips(root, {{"a", 10}, {"b", 20}, {"idle", 30}, {"run", 40}, {"walk", 50}});
            animation.SetForceGeneralBlendPath(general);
            // Its value of 50 would pull the result away if a stopped state were counted.
            animation.GetState("walk")->SetLayer(0); // stopped, between the others
            for (const auto& [name, weight, layer] : c.playing)
                SetPlaying(animation, name, weight, layer);
            animation.UpdateAnimation(0.0);
            EXPECT_NEAR(root.GetLocalPosition().x, c.expectedX, 1e-4f) << c.what << (general ? " (general)" : " (fast)");
        }
    }
}

TEST_F(AnimationBlendingTest, OppositeQuaternionsBlendToOneRotation)
{
    Transform& root = MakeNode("Turner");
    // q and minusQ are the same quarter turn about y with opposite signs. Adding them component by
    // component at equal weights would cancel to zero, so one has to be flipped before blending.
    const char* q = R"({"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068})";
    const char* minusQ = R"({"x": 0, "y": -0.7071068, "z": 0, "w": -0.7071068})";
    Animation& animation = MakeAnimation(root, {&MakeClip(ConstantClip("p", 0, q)), &MakeClip(ConstantClip("n", 0, minusQ))});
    SetPlaying(animation, "p", 1.0f);
    SetPlaying(animation, "n", 1.0f);
    animation.UpdateAnimation(0.0);
    const Quaternionf rotation = root.GetLocalRotation();
    // Either sign describes the same rotation, so only the magnitudes are compared.
    EXPECT_NEAR(std::fabs(rotation.y), 0.7071068f, 1e-5f);
    EXPECT_NEAR(std::fabs(rotation.w), 0.7071068f, 1e-5f);
}

TEST_F(AnimationBlendingTest, AdditiveStatesAddTheirClampedDifferenceOnce)
{
    // The weight is clamped to 1, so 2.0 adds 5 and not 10. At 0.00005 the clip would add 0.00025,
    // which is more than the 0.0001 tolerance, so the last case passes only if such a tiny weight
    // is ignored.
    struct Case
    {
        float weight;
        float expectedX;
    };
    // The additive clip goes from 0 to 10 over one second; sampled at 0.5 it adds 5 x weight.
    for (const Case& c : {Case{2.0f, 20.0f + 5.0f}, Case{0.5f, 20.0f + 2.5f}, Case{0.00005f, 20.0f}})
    {
        Transform& root = MakeNode("Additive");
        Animation& animation = MakeAnimation(root, {&MakeClip(ConstantClip("base", 20)), &MakeClip(LinearPositionClip("add", 2))});
        SetPlaying(animation, "base", 1.0f);
        AnimationState& additive = *animation.GetState("add");
        additive.SetBlendMode(kBlendModeAdditive);
        additive.SetEnabled(true);
        additive.SetWeight(c.weight);
        // Together with the update at 0.0 this samples the additive clip halfway, where its
        // difference from the start is 5.
        additive.SetTime(0.5);
        animation.UpdateAnimation(0.0);
        EXPECT_NEAR(root.GetLocalPosition().x, c.expectedX, 1e-4f) << c.weight;
    }
}

TEST_F(AnimationBlendingTest, AnimatingPhysicsAddsItsChangeBit)
{
    Transform& root = MakeNode("Physical");
    Animation& animation = WithClips(root, {{"a", 10}});
    SetPlaying(animation, "a", 1.0f);
    animation.SetAnimatePhysics(true);
    animation.UpdateAnimation(0.0);
    ASSERT_EQ(animation.GetAffectedTransforms().size(), 1u);
    EXPECT_EQ(animation.GetAffectedTransforms()[0], &root);
    EXPECT_EQ(animation.GetTransformChangeMask(), 1u);
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    // GetList(true) is the list for animations that animate physics, and this one must now be at
    // its head.
    const IntrusiveListNode<Animation>* fixedStep = GetLegacyAnimationManager()->GetList(true).First();
    ASSERT_NE(fixedStep, nullptr);
    EXPECT_EQ(fixedStep->GetOwner(), &animation);
}

TEST_F(AnimationBlendingTest, TheGeneralPathEqualsTheFastOneForRandomSets)
{
    // Draws only the number of states, 1 to 40. The weights and layers come from a second
    // generator.
    std::mt19937 random(67);
    for (int round = 0; round < 12; ++round)
    {
        const int count = 1 + int(random() % 40);
        float results[2] = {};
        for (int general = 0; general < 2; ++general)
        {
            // Seeded by the round and rebuilt for each pass, so both paths get the same stopped
            // states, weights and layers.
            std::mt19937 same{uint32_t(round)};
            Transform& root = MakeNode("Random");
            std::vector<std::pair<std::string, float>> clips;
            for (int i = 0; i < count; ++i)
                clips.push_back({"s" + std::to_string(i), float(i)});
            Animation& animation = WithClips(root, clips);
            animation.SetForceGeneralBlendPath(general == 1);
            for (int i = 0; i < count; ++i)
            {
                // About a third of the states stay stopped. If all of them do, neither pass plays
                // anything and the two untouched nodes still compare equal.
                if (same() % 3 == 0)
                    continue; // stopped
                std::uniform_real_distribution<float> w(0.0f, 1.5f);
                SetPlaying(animation, clips[i].first.c_str(), w(same), int(same() % 4));
            }
            animation.UpdateAnimation(0.0);
            results[general] = root.GetLocalPosition().x;
        }
        // No expected value is worked out here; the two paths are only held against each other.
        EXPECT_NEAR(results[0], results[1], 1e-3f) << count << " states";
    }
}
}
