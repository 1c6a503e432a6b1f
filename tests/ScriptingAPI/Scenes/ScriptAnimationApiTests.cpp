// The legacy animation calls and the animator's trigger and IK calls made by scripts on real
// components of the running engine.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Services/AddComponent.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Animator.h"

namespace
{
// A game object with an Animation listing the legacy clips "Walk" and "Run" (no state built yet),
// seen through its managed wrapper.
class ScriptAnimationComponent : public ::testing::Test
{
protected:
    // Leaves the component with two listed clips and nothing playing. The clips are listed by
    // instance ID before they get their names, which works because no state has been asked for
    // yet.
    void SetUp() override
    {
        m_GameObject = CreateGameObject("Animated", { "Transform", "Animation" });
        m_Animation = static_cast<Animation*>(m_GameObject->FindComponentByExactClassID(Animation::kClassID));
        // Playback must begin only where a test asks for it, since the tests check what is playing
        // and what is logged.
        m_Animation->SetPlayAutomatically(false);
        for (AnimationClip*& clip : m_Clips)
        {
            // The test makes these clips itself and the component refers to them only by ID, so
            // TearDown has to free them.
            clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
            clip->SetLegacy(true);
            m_Animation->GetAnimations().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
        }
        m_Clips[0]->SetName("Walk");
        m_Clips[1]->SetName("Run");
        script = static_cast<QuorlEngine::Animation*>(GetOrCreateManagedWrapper(m_Animation));
    }
    void TearDown() override
    {
        // The component goes first, so that no live Animation lists a clip that has already been
        // freed.
        DestroyObjectImmediate(m_GameObject);
        for (AnimationClip* clip : m_Clips)
            Object::DestroyAndFree(clip);
    }

    GameObject* m_GameObject = nullptr;
    Animation* m_Animation = nullptr;
    AnimationClip* m_Clips[2] = {};
    QuorlEngine::Animation* script = nullptr;
};

constexpr const char* kOutOfBounds = "QuorlEngine.QuorlException: Animation State out of bounds!";
}

TEST_F(ScriptAnimationComponent, StatesByIndexAreBuiltOnRequestAndCheckedAgainstTheCount)
{
    // A negative index is refused even on this first call, before any state was requested. With
    // two clips the valid indexes are 0 and 1, so 2, equal to the count, is the first one refused
    // at the upper end.
    EXPECT_EQ(scenetests::RaisedBy([&] { script->GetStateAtIndex(-1); }), kOutOfBounds);
    QuorlEngine::AnimationState* first = script->GetStateAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(first->get_name()), "Walk");
    EXPECT_EQ(script->GetStateCount(), 2);
    EXPECT_EQ(Vaxo::StringToUtf8(script->GetStateAtIndex(1)->get_name()), "Run");
    EXPECT_EQ(scenetests::RaisedBy([&] { script->GetStateAtIndex(2); }), kOutOfBounds);
}

TEST_F(ScriptAnimationComponent, AStateHasOneManagedObjectThatOutlivesACollection)
{
    QuorlEngine::AnimationState* walk = script->GetState(scenetests::ManagedText("Walk"));
    ASSERT_NE(walk, nullptr);
    // Asking again by name, or by index, must give the identical managed object and not a second
    // wrapper of the same state. Scripts can then compare states by reference.
    EXPECT_EQ(script->GetState(scenetests::ManagedText("Walk")), walk);
    EXPECT_EQ(script->GetStateAtIndex(0), walk);
    // An unknown name answers null without raising, unlike an index out of range.
    EXPECT_EQ(script->GetState(scenetests::ManagedText("Missing")), nullptr);
    // Only the native state keeps the object: the collection must not take it.
    const uintptr_t address = reinterpret_cast<uintptr_t>(walk);
    walk = nullptr;
    Vaxo::CollectGarbage();
    QuorlEngine::AnimationState* again = script->GetState(scenetests::ManagedText("Walk"));
    // The unchanged address is taken as the sign that the object was kept and not made anew, and
    // reading its name shows that it still reaches its native state.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(again), address);
    EXPECT_EQ(Vaxo::StringToUtf8(again->get_name()), "Walk");
}

TEST_F(ScriptAnimationComponent, PlayAnswersTrueEvenForANameWithoutAState)
{
    scenetests::HarnessLogCapture log;
    // The answer says nothing about whether a clip started. A missing state shows only in the log
    // and in IsPlaying, so a script that needs to know has to ask IsPlaying afterwards.
    EXPECT_TRUE(script->Play(scenetests::ManagedText("Missing")));
    EXPECT_EQ(log.CountContaining("The animation state Missing could not be played because it couldn't be found!"), 1);
    EXPECT_FALSE(script->IsPlaying(scenetests::ManagedText("Missing")));
    EXPECT_TRUE(script->Play(scenetests::ManagedText("Run")));
    EXPECT_TRUE(script->IsPlaying(scenetests::ManagedText("Run")));
    EXPECT_TRUE(script->get_isPlaying());
    script->Stop();
    EXPECT_FALSE(script->get_isPlaying());
}

TEST_F(ScriptAnimationComponent, AStatesTimeReadsAsTheNearestSingle)
{
    QuorlEngine::AnimationState* walk = script->GetState(scenetests::ManagedText("Walk"));
    ASSERT_NE(walk, nullptr);
    AnimationState& native = *m_Animation->GetState("Walk");
    // Between two singles, nearer the upper one: truncation would give the lower.
    const double time = 0.1;
    // The native time is a double and the script reads a float. The singles around 0.1 are about
    // 0.09999999404 and 0.10000000149, and the second is nearer, so the getter must round and not
    // cut off digits.
    native.SetTime(time);
    EXPECT_EQ(walk->get_time(), static_cast<float>(time));
    // Values set through the managed object are read back from the native state, which shows that
    // the wrapper writes through and keeps no copy of its own.
    walk->set_speed(2.0f);
    EXPECT_EQ(native.GetSpeed(), 2.0f);
    walk->set_blendMode(1);
    EXPECT_EQ(native.GetBlendMode(), 1);
}

TEST_F(ScriptAnimationComponent, ATriggerOnAnAnimatorWithoutControllerRaisesAndLogsNothing)
{
    GameObject* holder = CreateGameObject("Triggered", { "Transform", "Animator" });
    auto* animator = static_cast<QuorlEngine::Animator*>(GetOrCreateManagedWrapper(holder->FindComponentByExactClassID(Animator::kClassID)));
    // The capture starts after the holder is built, so only lines written by the trigger call
    // itself would count.
    scenetests::HarnessLogCapture log;
    EXPECT_EQ(scenetests::RaisedBy([&] { animator->SetTrigger(scenetests::ManagedText("Jump")); }), "");
    EXPECT_TRUE(log.Lines().empty());
    // This object is not the fixture's, so TearDown would not remove it.
    DestroyObjectImmediate(holder);
}

// Every IK call of a script reaches the Animator, which, outside an IK pass of a humanoid, refuses
// it with a warning naming the call; a goal that is none of the four is named as such.
TEST_F(ScriptAnimationComponent, TheIKCallsReachTheAnimatorWhichRefusesThemOutsideAnIKPass)
{
    using QuorlEngine::AvatarIKGoal;
    GameObject* holder = CreateGameObject("Reaching", { "Transform", "Animator" });
    auto* animator = static_cast<QuorlEngine::Animator*>(GetOrCreateManagedWrapper(holder->FindComponentByExactClassID(Animator::kClassID)));
    scenetests::HarnessLogCapture log;
    // One RaisedBy covers all seven calls, because an exception from one of them would keep the
    // later ones from running. The empty answer means that each call was reached and returned.
    EXPECT_EQ(scenetests::RaisedBy([&] {
        animator->SetIKPosition(AvatarIKGoal::RightHand, { 1.0f, 2.0f, 3.0f });
        animator->SetIKRotation(AvatarIKGoal::LeftFoot, { 0.0f, 0.0f, 0.0f, 1.0f });
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 1.0f);
        animator->SetLookAtPosition({ 0.0f, 1.0f, 0.0f });
        animator->SetLookAtWeight(1.0f);
        animator->SetIKPositionWeight(static_cast<AvatarIKGoal>(4), 1.0f);
    }), "");
    // SetIKPositionWeight is called twice but must give this warning once. The call with goal 4 is
    // turned away by the goal check, with the different message counted below, and does not reach
    // the IK pass check.
    for (const char* call : { "SetIKPosition:", "SetIKRotation:", "SetIKPositionWeight:", "SetIKRotationWeight:", "SetLookAtPosition:", "SetLookAtWeight:" })
        EXPECT_EQ(log.CountContaining(std::string(call) + " IK goals and the look-at are taken only by a humanoid Animator's IK pass"), 1) << call;
    EXPECT_EQ(log.CountContaining("SetIKPositionWeight: 4 is no IK goal"), 1);
    DestroyObjectImmediate(holder);
}
