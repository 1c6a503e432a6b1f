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

    // Stage two: the timer counts the next two seconds.
    StepFrames(kFramesPerStage + 2);
    EXPECT_TRUE(fuse->stageTimer->get_isActive());
    EXPECT_GT(fuse->stageTimer->get_remaining(), 1.0f);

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
    StepFrames(2 * kFramesPerStage + 4);
    EXPECT_EQ(FuseTicker::tickClip, shared);
    EXPECT_FALSE(first->stageTimer->get_isActive());
    EXPECT_FALSE(second->stageTimer->get_isActive());

    const QuorlEngine::Vector3 base = first->baseScale;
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
