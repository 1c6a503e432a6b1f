/*
 * Drives one Animation component by hand through play, cross-fade, queue and stop calls, and
 * checks which states are enabled, queued or deleted. Time moves only through UpdateAnimation,
 * which takes an absolute time and not a step, so the values within a test must rise. Queued plays
 * make clones of a state that wait in the queue until an update finds that they may start. Most
 * tests use the same pair of clips, run and walk, each taking one second to play through.
 */
#include "AnimationTestSupport.h"
#include "LegacyAnimationFixtures.h"

namespace animtest
{
namespace
{
class AnimationPlaybackTest : public LegacyAnimationTest
{
protected:
    // Builds a new component with both clips on its own node, so blocks within one test do not
    // share states. The walk clip plays once; passing 2 makes run loop.
    Animation& RunAndWalk(int runWrapMode = 1)
    {
        Transform& root = MakeNode("Runner");
        return MakeAnimation(root, {&MakeClip(LinearPositionClip("run", runWrapMode)), &MakeClip(LinearPositionClip("walk", 1))});
    }
};
}

TEST_F(AnimationPlaybackTest, CrossFadeAtOnceSwitchesAndUnknownNamesAreReported)
{
    Animation& animation = RunAndWalk();
    animation.Play("run", kStopSameLayer);
    AnimationState& run = *animation.GetState("run");
    EXPECT_EQ(run.GetWeight(), 1.0f);
    // A fade this short takes effect within the call: the weights are already switched with no
    // update in between.
    animation.CrossFade("walk", 0.001f, kStopSameLayer);
    EXPECT_FALSE(run.IsEnabled());
    EXPECT_EQ(run.GetWeight(), 0.0f);
    EXPECT_EQ(animation.GetState("walk")->GetWeight(), 1.0f);

    // Play returns true even for a name it cannot find; only the logged message tells of the
    // failure.
    EXPECT_TRUE(animation.Play("jump", kStopSameLayer));
    EXPECT_EQ(animation.CrossFadeQueued("jump", 0.2f, kCompleteOthers, kStopSameLayer), nullptr);
    animation.Blend("jump", 1.0f, 0.3f);
    // One message each from Play, CrossFadeQueued and Blend.
    EXPECT_EQ(CountLoggedContaining("The animation state jump could not be played because it couldn't be found!\nPlease attach an animation clip with the name 'jump' or call this function only for existing animations."),
              3);
    EXPECT_EQ(animation.GetState("jump"), nullptr);
}

TEST_F(AnimationPlaybackTest, AQueuedCloneStartsWhenItsFadeCoversWhatIsLeft)
{
    Animation& animation = RunAndWalk();
    animation.Play("run", kStopSameLayer);
    animation.UpdateAnimation(0.5);
    AnimationState* clone = animation.CrossFadeQueued("walk", 0.2f, kCompleteOthers, kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName().c_str(), "walk - Queued Clone");
    EXPECT_STREQ(clone->GetParentName().c_str(), "walk");
    // The states of run and walk, plus the clone.
    EXPECT_EQ(animation.GetStateCount(), 3);
    EXPECT_FALSE(animation.IsPlaying("walk"));
    // At 0.75 run has 0.25 left, more than the 0.2 fade, so the clone waits. At 0.8 the 0.2 left
    // is just covered and it starts.
    animation.UpdateAnimation(0.75);
    EXPECT_FALSE(clone->IsEnabled());
    animation.UpdateAnimation(0.8);
    EXPECT_TRUE(clone->IsEnabled());
    // The clone counts under its parent's name, though its own name differs and the walk state was
    // not played.
    EXPECT_TRUE(animation.IsPlaying("walk"));
    EXPECT_TRUE(animation.GetQueue().empty());

    // Once it has played, the clone is deleted by the update after its stop.
    animation.UpdateAnimation(1.9);
    EXPECT_FALSE(animation.IsPlaying("walk"));
    // Started at 0.8, the clone ends at 1.8. The update at 1.9 stops it and this one removes it,
    // so a pointer to a clone must not be used after that.
    animation.UpdateAnimation(2.0);
    EXPECT_EQ(animation.GetStateCount(), 2);
}

TEST_F(AnimationPlaybackTest, TwoClonesOfOneStateStartOneAfterTheOther)
{
    Animation& animation = RunAndWalk();
    animation.Play("run", kStopSameLayer);
    AnimationState* first = animation.CrossFadeQueued("walk", 0.0f, kCompleteOthers, kStopSameLayer);
    AnimationState* second = animation.CrossFadeQueued("walk", 0.0f, kCompleteOthers, kStopSameLayer);
    ASSERT_NE(first, second);
    // With no fade, the first clone starts when run ends at 1.0. The second then waits behind the
    // first and not behind run, so it starts at 2.0.
    animation.UpdateAnimation(1.0);
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled());
    animation.UpdateAnimation(2.0);
    EXPECT_TRUE(second->IsEnabled());
}

TEST_F(AnimationPlaybackTest, BehindALoopNothingStartsAndStopKeepsTheWaitingClone)
{
    Animation& animation = RunAndWalk(2);
    animation.Play("run", kStopSameLayer);
    AnimationState* clone = animation.CrossFadeQueued("walk", 0.3f, kCompleteOthers, kStopSameLayer);
    // A looping state never comes near an end, so the clone keeps waiting however late the update.
    for (double time : {1.0, 5.0, 50.0})
        animation.UpdateAnimation(time);
    EXPECT_FALSE(clone->IsEnabled());
    animation.Stop();
    EXPECT_TRUE(animation.GetQueue().empty());
    // Stop empties the queue but leaves the clone, which has never played, as a state. The next
    // update does not delete it, so three states remain, unlike a clone that has played.
    EXPECT_FALSE(clone->IsMarkedForDeletion());
    animation.UpdateAnimation(51.0);
    EXPECT_EQ(animation.GetStateCount(), 3);
}

TEST_F(AnimationPlaybackTest, PlayModesQueueOrStopEveryLayer)
{
    // Play mode 1 queues with no fade: the clone starts when run reaches its end.
    {
        Animation& animation = RunAndWalk();
        animation.Play("run", kStopSameLayer);
        animation.Play("walk", kPlayQueued);
        ASSERT_EQ(animation.GetQueue().size(), 1u);
        animation.UpdateAnimation(0.75);
        EXPECT_FALSE(animation.IsPlaying("walk"));
        animation.UpdateAnimation(1.0);
        EXPECT_TRUE(animation.IsPlaying("walk"));
    }
    // Play mode 4 stops the states of every layer and drops queued entries of every layer.
    {
        Animation& animation = RunAndWalk();
        // On its own layer, walk is out of reach of a play that stops only run's layer.
        animation.GetState("walk")->SetLayer(3);
        animation.Play("walk", kStopSameLayer);
        animation.CrossFadeQueued("walk", 0.1f, kCompleteOthers, kStopSameLayer);
        animation.Play("run", kStopSameLayer);
        EXPECT_TRUE(animation.GetState("walk")->IsEnabled()); // another layer
        animation.Play("run", kStopAllLayers);
        EXPECT_FALSE(animation.GetState("walk")->IsEnabled());
        EXPECT_TRUE(animation.GetQueue().empty());
    }
}

TEST_F(AnimationPlaybackTest, DefaultClipAndStateBuilding)
{
    Transform& root = MakeNode("Builder");
    // As the first clip in the list it becomes the default clip, although it cannot get a state.
    AnimationClip& nonLegacy = MakeClip(R"({"m_Name": "Muscle", "m_Legacy": false})");
    AnimationClip& legacy = MakeClip(LinearPositionClip("Legacy", 0));
    Animation& animation = MakeAnimation(root, {&nonLegacy, &legacy});
    animation.SetWrapMode(2); // before the states exist: only stored
    EXPECT_FALSE(animation.IsPlaying());
    // Neither setting the wrap mode nor asking whether something plays builds the states;
    // PlayDefault below does, and logs the refused clip on the way.
    EXPECT_TRUE(animation.GetStates().empty());
    EXPECT_FALSE(animation.GetManagerNode().IsInList());
    EXPECT_FALSE(animation.PlayDefault(kStopAllLayers)); // the default clip (the non-legacy one) has no state
    EXPECT_EQ(CountLoggedContaining("The AnimationClip 'Muscle' used by the Animation component 'Builder' must be marked as Legacy."), 1);
    EXPECT_EQ(CountLoggedContaining("Default clip could not be found in attached animations list."), 1);
    ASSERT_EQ(animation.GetStateCount(), 1);
    // The component's stored wrap mode 2 reaches the state once it is built, over the clip's own
    // 0.
    EXPECT_EQ(animation.GetStates()[0]->GetWrapMode(), 2);
    // Building the states is enough to join the manager's list, even though nothing was played.
    EXPECT_TRUE(animation.GetManagerNode().IsInList());
    animation.SetClip(&legacy);
    EXPECT_TRUE(animation.PlayDefault(kStopAllLayers));
    EXPECT_TRUE(animation.IsPlaying());
}
}
