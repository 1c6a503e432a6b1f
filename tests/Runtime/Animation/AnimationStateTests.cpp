/*
 * Checks how an animation state turns clock time into a time inside its clip range, how its weight
 * fades, and how its values pass to and from network records. Tests of the state alone build it
 * with MakeState and drive it by hand. Tests of playback build an Animation, start a clip with
 * CrossFade or Blend, and advance through UpdateAnimation. The times given to either update call
 * are absolute clock readings, so the frame length is the difference between two successive calls.
 */
#include <cmath>
#include <limits>

#include "AnimationTestSupport.h"
#include "LegacyAnimationFixtures.h"
#include "Runtime/Objects/IAnimationStateNetworkProvider.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace animtest
{
namespace
{
// A state of range start..stop whose clip has one position curve over that range.
std::string RangeClip(float start, float stop, int wrapMode)
{
    // With start equal to stop the two keys share one time, which is how the tests get an empty
    // range.
    return std::string(R"({"m_Name": "Range", "m_Legacy": true, "m_WrapMode": )") + std::to_string(wrapMode) +
           R"(, "m_PositionCurves": [{"path": "", "curve": {"m_Curve": [{"time": )" + std::to_string(start) +
           R"(, "value": {"x": 0, "y": 0, "z": 0}}, {"time": )" + std::to_string(stop) + R"(, "value": {"x": 1, "y": 0, "z": 0}}]}}]})";
}

class AnimationStateTest : public LegacyAnimationTest
{
protected:
    // The same m_State is initialized again on each call, so a reference from an earlier call
    // shows the new range and mode. The clips pile up in the fixture until TearDown.
    AnimationState& MakeState(float start, float stop, int wrapMode)
    {
        m_State.Init("Range", &MakeClip(RangeClip(start, stop, wrapMode)), wrapMode, false, 0.0);
        return m_State;
    }
    AnimationState m_State;
};
}

TEST_F(AnimationStateTest, WrapTimeMapsByModeAndAnEmptyRangeStaysAtItsStart)
{
    // This value has to differ from the real results in the table, because a row that holds it is
    // compared with its own input time.
    constexpr float kUnwrapped = -100.0f; // marks "returned as given"
    struct Row
    {
        int wrapMode;
        float start, stop, time, expected;
    };
    // In range 1..3 (length 2), mode 2 repeats: 3.5 is 2.5 past the start, leaving 0.5 after one
    // length, so 1.5. Time 3 lands on 1, so the stop itself counts as the next start. Mode 4 runs
    // forth and back with period 4: 5.5 is 4.5 past the start, leaving 0.5, so 1.5. Modes 1 and 8
    // hold the nearer end, while mode 0 passes outside times through.
    const Row rows[] = {
        {0, 1, 3, 2, 2},   {0, 1, 3, 5, kUnwrapped},  {0, 1, 3, 0, kUnwrapped},
        {1, 1, 3, 2, 2},   {1, 1, 3, 5, 3},           {1, 1, 3, 0, 1},           {1, 1, 3, 3, 3},
        {8, 1, 3, 7, 3},   {8, 1, 3, -2, 1},
        {2, 1, 3, 2.5, 2.5}, {2, 1, 3, 3.5, 1.5},     {2, 1, 3, 0.5, 2.5},       {2, 1, 3, 3, 1},
        {4, 1, 3, 2.5, 2.5}, {4, 1, 3, 3.5, 2.5},     {4, 1, 3, 5.5, 1.5},       {4, 1, 3, 0.5, 1.5},
        {3, 1, 3, 9, kUnwrapped},
        // Keys that share one time: no NaN reaches the transforms.
        {2, 1, 1, 9, 1},   {4, 1, 1, 9, 1},           {2, 1, 1, -4, 1},          {1, 1, 1, 9, 1},
    };
    for (const Row& row : rows)
    {
        AnimationState& state = MakeState(row.start, row.stop, row.wrapMode);
        const float expected = row.expected == kUnwrapped ? row.time : row.expected;
        EXPECT_FLOAT_EQ(state.WrapTime(row.time), expected) << "mode " << row.wrapMode << " time " << row.time << " range " << row.start
                                                            << ".." << row.stop;
    }
}

TEST_F(AnimationStateTest, AdvancingWithAnEmptyRangeKeepsTheWrappedTimeAtTheStart)
{
    for (int wrapMode : {2, 4})
    {
        AnimationState& state = MakeState(0.5f, 0.5f, wrapMode);
        state.SetEnabled(true);
        Animation& owner = Attach<Animation>(MakeNode("Owner"));
        // The clock readings lie before, on and after the single key time, and the state must also
        // stay enabled at all three.
        for (double time : {0.25, 0.5, 1.75})
        {
            state.UpdateAnimationState(time, owner);
            EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f) << wrapMode;
            EXPECT_TRUE(state.IsEnabled()) << wrapMode;
        }
    }
}

TEST_F(AnimationStateTest, AnUnknownWrapModeLogsAtEveryMovingAdvanceAndPlaysUnwrapped)
{
    // Mode 3 has no mapping in the table above, so 1.5 comes back unchanged although the range
    // stops at 1.
    AnimationState& state = MakeState(0.0f, 1.0f, 3);
    state.SetEnabled(true);
    Animation& owner = Attach<Animation>(MakeNode("Owner"));
    state.UpdateAnimationState(0.5, owner);
    state.UpdateAnimationState(0.5, owner); // no time passes: no message
    state.UpdateAnimationState(1.5, owner);
    EXPECT_EQ(CountLoggedContaining("Unknown wrapMode"), 2);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 1.5f);
}

TEST_F(AnimationStateTest, FadesReachTheirTargetsAsTheCrossFadesAndBlendsAsk)
{
    // A once state cross-faded in over 0.3 fades out from 0.7 and stops at weight 0.
    {
        Transform& root = MakeNode("Fading");
        Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("Once", 1))});
        animation.CrossFade("Once", 0.3f, kStopSameLayer);
        AnimationState& state = *animation.GetState("Once");
        // At 0.31 the 0.3 fade-in is over, so the weight must be exactly 1, not a little more.
        animation.UpdateAnimation(0.31);
        EXPECT_EQ(state.GetWeight(), 1.0f);
        // The fade-out begins one fade length before the stop, at 1 - 0.3 = 0.7, so nothing fades
        // at 0.6.
        animation.UpdateAnimation(0.6);
        EXPECT_FALSE(state.IsFading());
        // 0.05 past 0.7: the weight moves by the overshoot and then by the whole frame.
        animation.UpdateAnimation(0.75);
        EXPECT_TRUE(state.IsEnabled());
        // The frame from 0.6 to 0.75 is 0.15 long, so 0.05 + 0.15 = 0.2 of the 0.3 fade is used
        // and about 0.333 of the weight is left.
        EXPECT_NEAR(state.GetWeight(), 1.0f - 0.2f / 0.3f, 1e-4f);
        animation.UpdateAnimation(0.8);
        EXPECT_NEAR(state.GetWeight(), 1.0f - 0.25f / 0.3f, 1e-4f);
        // Another 0.1 brings the used time to 0.35, past the full 0.3. The weight stops at 0 and
        // the state turns off at 0.9, before the clip's own end at 1.
        animation.UpdateAnimation(0.9);
        EXPECT_FALSE(state.IsEnabled());
        EXPECT_EQ(state.GetWeight(), 0.0f);
        EXPECT_NEAR(state.GetStoppedTime(), 0.9f, 1e-5f);
    }
    // A second fade towards the same target keeps the faster speed.
    {
        AnimationState& state = MakeState(0.0f, 1.0f, 2);
        // The speed is the weight distance divided by the fade length: 1 / 0.1 = 10. The second
        // call alone would give 1 / 0.5 = 2, so 10 stays.
        state.SetWeightTarget(1.0f, 0.1f, false);
        state.SetWeightTarget(1.0f, 0.5f, false);
        EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 10.0f);
        // A different target replaces the speed even with a slower one: 0.5 / 0.5 = 1.
        state.SetWeightTarget(0.5f, 0.5f, false);
        EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 1.0f);
    }
    // Blend to 0.5 with fade 0 arrives in one step.
    {
        AnimationState& state = MakeState(0.0f, 1.0f, 2);
        state.SetWeightTarget(0.5f, 0.0f, false);
        // A speed of 50000 for a distance of 0.5 amounts to a fade of 0.00001, so a zero length
        // causes no division by zero. The next step could move the weight by 800, so it has to be
        // cut off at the target.
        EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 50000.0f);
        state.UpdateFading(0.016f);
        EXPECT_EQ(state.GetWeight(), 0.5f);
        EXPECT_FALSE(state.IsFading());
    }
}

TEST_F(AnimationStateTest, BackwardsAOnceStateStopsAtTheRangeStartAfterItsFadeOut)
{
    Transform& root = MakeNode("Backwards");
    Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("Once", 1))});
    animation.CrossFade("Once", 0.2f, kStopSameLayer);
    AnimationState& state = *animation.GetState("Once");
    // Time and speed are set after CrossFade has started the state, so playback runs from 1 down
    // to 0 and the stop time becomes the start of the range.
    state.SetTime(1.0);
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetStopTime(), 0.0f);
    animation.UpdateAnimation(0.5);
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    // State time is 1 - 0.75 = 0.25, still outside the last 0.2 before the stop. At clock 0.82 it
    // is 0.18, so the fade-out has begun.
    animation.UpdateAnimation(0.75);
    EXPECT_FALSE(state.IsFading());
    animation.UpdateAnimation(0.82);
    EXPECT_TRUE(state.IsFading());
    EXPECT_TRUE(state.IsEnabled());
    animation.UpdateAnimation(0.9);
    animation.UpdateAnimation(1.0);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_NEAR(state.GetStoppedTime(), 0.0f, 1e-5f);
    EXPECT_NEAR(root.GetLocalPosition().x, 0.0f, 1e-4f); // the final sample writes where it stopped
}

TEST_F(AnimationStateTest, TheNetworkProviderReadsAndWritesStatesInOrder)
{
    Transform& root = MakeNode("Networked");
    Animation& animation = MakeAnimation(root, {&MakeClip(LinearPositionClip("A", 2)), &MakeClip(LinearPositionClip("B", 2)),
                                                &MakeClip(LinearPositionClip("C", 2))});
    IAnimationStateNetworkProvider* provider = GetAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    ASSERT_EQ(provider->GetStateCount(animation), 3); // builds the states
    // Only B is started. A and C stay disabled, which shows that record index, state index and
    // clip order agree.
    animation.Blend("B", 0.5f, 0.0f);
    animation.UpdateAnimation(1.25);
    NetworkAnimationState records[3];
    provider->GetStates(animation, records, 3);
    const AnimationState& a = *animation.GetStates()[0];
    EXPECT_EQ(records[0].enabled, 0);
    EXPECT_EQ(records[0].weight, a.GetWeight());
    EXPECT_EQ(records[0].time, float(a.GetTime()));
    EXPECT_EQ(records[1].enabled, 1);
    EXPECT_FLOAT_EQ(records[1].weight, 0.5f);
    // The record carries the unwrapped time: looping over 0..1 would have turned 1.25 into 0.25.
    EXPECT_FLOAT_EQ(records[1].time, 1.25f);
    EXPECT_EQ(records[2].enabled, 0);

    // The fields are enabled, weight and time, in that order.
    NetworkAnimationState received[3] = {{1, 0.75f, 2.0f}, {0, 0.0f, 0.0f}, {0, 0.0f, 0.0f}};
    provider->SetStates(animation, received, 3);
    AnimationState& started = *animation.GetStates()[0];
    EXPECT_TRUE(started.IsEnabled());
    EXPECT_EQ(started.GetWeight(), 0.75f);
    EXPECT_EQ(started.GetTime(), 2.0);
    EXPECT_FLOAT_EQ(started.GetWrappedTime(), 0.0f); // looping over 0..1
    // The time was set from outside instead of being played up to, so the old event position no
    // longer applies and the cursor is marked for a new search.
    EXPECT_EQ(started.GetEventCursor(), AnimationState::kCursorResync);
    EXPECT_FALSE(animation.GetStates()[1]->IsEnabled());
}
}
