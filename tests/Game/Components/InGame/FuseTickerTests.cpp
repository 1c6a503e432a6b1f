/*
 * Follows fuses through their stages by stepping 1/60 s frames, reading the stage from the
 * animation's measured speed and from the stage timer. Timers are counted against the number alive
 * before the test, because the running game may have some of its own. Each test destroys its
 * holder at the end, which takes the fuses under it along.
 */
#include <gtest/gtest.h>

#include "Game/Components/FuseTicker.h"
#include "Game/Content/ContentNames.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "InGameWorld.h"
#include "ScriptingAPI/Object.h"

namespace ingametests
{
namespace
{
using Game::CountdownTimer;
using Game::FuseTicker;
using QuorlEngine::GameObject;
using QuorlEngine::Object;

constexpr int kFramesPerStage = 120;   // 2 s at 1/60 s

int32_t LiveTimers() { return Vaxo::ArrayLength(Object::FindObjectsOfType<CountdownTimer>()); }

// How far the fuse's animation moves in one frame, in frames of clip time: its speed.
float AnimationSpeed(FuseTicker* fuse)
{
    // Measuring uses up a frame of its own, which counts towards the stage. At speed 1.5 the clip
    // time moves 0.025 s in that frame, and times 60 this gives 1.5 again.
    const float before = fuse->fuseAnimation->get_time();
    StepFrame();
    return (fuse->fuseAnimation->get_time() - before) * 60.0f;
}

FuseTicker* PlaceFuse(GameObject* holder) { return PlaceUnderHolder(Content::Prefabs::kProp, holder)->GetComponent<FuseTicker>(); }

TEST(GameComponentsFuse, TheStagesFollowTwoSecondsApartAndTheTimerGoesWithTheFuse)
{
    const int32_t timersBefore = LiveTimers();
    GameObject* holder = GameObject::New(Text("Fuse Holder"));
    FuseTicker* fuse = PlaceFuse(holder);
    ASSERT_NE(fuse, nullptr);
    StepFrame();
    ASSERT_NE(fuse->stageTimer, nullptr);
    EXPECT_EQ(LiveTimers(), timersBefore + 1);
    EXPECT_TRUE(fuse->stageTimer->get_isActive());
    EXPECT_NEAR(AnimationSpeed(fuse), 1.0f, 0.01f);

    // Stage two: the animation half as fast again, the timer counting the next two seconds.
    StepFrames(kFramesPerStage + 2);
    EXPECT_TRUE(fuse->stageTimer->get_isActive());
    // About 124 frames have passed, four more than the first stage takes, so a restarted timer
    // shows roughly 1.9 s; one that had merely run out would show nothing left.
    EXPECT_GT(fuse->stageTimer->get_remaining(), 1.0f);
    EXPECT_NEAR(AnimationSpeed(fuse), FuseTicker::kStageTwoSpeed, 0.01f);

    // Destroyed in stage two, the fuse takes its timer's object with it.
    Object::Destroy(holder);
    StepFrame();
    StepFrame();
    EXPECT_EQ(LiveTimers(), timersBefore);
}

TEST(GameComponentsFuse, StageThreeStopsTheTimerAndTwoFusesShareOneClipAndScale)
{
    GameObject* holder = GameObject::New(Text("Fuse Holder"));
    FuseTicker* first = PlaceFuse(holder);
    FuseTicker* second = PlaceFuse(holder);
    StepFrame();
    ASSERT_NE(FuseTicker::tickClip, nullptr);
    QuorlEngine::AudioClip* shared = FuseTicker::tickClip;
    // 244 frames are two stages of 120 and four to spare, enough for both fuses to enter stage
    // three.
    StepFrames(2 * kFramesPerStage + 4);
    EXPECT_NEAR(AnimationSpeed(first), FuseTicker::kStageThreeSpeed, 0.01f);
    EXPECT_EQ(FuseTicker::tickClip, shared);
    EXPECT_FALSE(first->stageTimer->get_isActive());
    EXPECT_FALSE(second->stageTimer->get_isActive());

    const QuorlEngine::Vector3 base = first->baseScale;
    // The factor applies to the stored base scale, not to the current one, so the expected size is
    // exactly twice the base.
    first->scaleFactor = 2.0f;
    StepFrame();
    const QuorlEngine::Vector3 scaled = first->cachedTransform->get_localScale();
    EXPECT_FLOAT_EQ(scaled.x, base.x * 2.0f);
    EXPECT_FLOAT_EQ(scaled.y, base.y * 2.0f);
    Object::Destroy(holder);
    StepFrame();
}
}
}
