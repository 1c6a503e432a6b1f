/*
 * Runs one frame at time scale 0 and compares the delta time an animator reports in three update
 * modes with the clock's scaled and unscaled values.
 */
#include <gtest/gtest.h>

#include "../../Objects/Fixtures/FrameHarness.h"
#include "Runtime/Animator/Animator.h"

namespace
{
class AnimatorUpdateModeClock : public frametest::FrameHarness
{
protected:
    void SetUp() override
    {
        // The harness goes up before the animator is produced, and TearDown undoes the two in
        // reverse order.
        FrameHarness::SetUp();
        animator = static_cast<Animator*>(Object::Produce(Animator::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        Object::DestroyAndFree(animator);
        FrameHarness::TearDown();
    }

    Animator* animator = nullptr;
};

TEST_F(AnimatorUpdateModeClock, OnlyTheUnscaledModeTakesTheUnscaledFrameTimeEvenWhenTimeStands)
{
    RunStartFrames();
    time->SetTimeScale(0.0f);
    RunFrame(0.05);
    const float unscaled = static_cast<float>(time->GetUnscaledDeltaTime());
    // With an unscaled delta of 0 all three rows would expect 0 and could not tell the modes
    // apart.
    ASSERT_GT(unscaled, 0.0f);
    struct Case
    {
        int32_t mode;
        float expected;
    };
    // The graph of a game-time animator did not move: its director delta is 0.
    const Case cases[] = { { Animator::kUpdateNormal, 0.0f }, { Animator::kUpdateAnimatePhysics, 0.0f }, { Animator::kUpdateUnscaledTime, unscaled } };
    for (const Case& test : cases)
    {
        animator->SetUpdateMode(test.mode);
        EXPECT_EQ(animator->DeltaTimeFor(0.0f), test.expected) << test.mode;
    }
}
}
