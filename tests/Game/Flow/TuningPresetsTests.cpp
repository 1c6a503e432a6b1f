/*
 * Checks which GameTuning values the presets write and which they leave alone. Each test starts
 * with a marker in every listed value, applies a preset, and then looks for new numbers or a
 * surviving marker. GameTuning is static and shared by the whole process, so the fixture saves the
 * values first and puts them back afterwards. The arena test does the same by hand for the global
 * camera rig.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FlowTestWorld.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/TuningPresets.h"

namespace
{
using Game::GameTuning;
using Game::TuningPresets;

// Every value the presets may write, in one list, so a test can fill them with a marker and see
// which ones an operation changed.
std::vector<float*> WrittenValues()
{
    using T = GameTuning;
    // These are static members, so their addresses are plain float pointers. A value that a preset
    // starts to write must be added here, or it is neither restored nor watched. The order has to
    // be the same on each call, because saved values are matched by index.
    return {&T::paceFactor,       &T::dragFactor,       &T::bigDriveAccel,    &T::friction,           &T::chargeRate,
            &T::chargeFull,       &T::steerRateMin,     &T::steerRateMax,     &T::steerRateRamp,      &T::steerRateHold,
            &T::bigSteerRateMin,  &T::bigSteerRateMax,  &T::bigSteerRateRamp, &T::bigSteerRateHold,   &T::arenaSize,
            &T::arenaScale,       &T::arenaStepFactor};
}

class TuningPresetsTest : public ::testing::Test
{
protected:
    // No expected preset value is negative, so the marker can't be mistaken for one. It is exact
    // in binary, which lets tests compare it with EXPECT_EQ.
    static constexpr float kMarker = -7.5f;
    void SetUp() override
    {
        // Save before filling, or TearDown would restore the marker instead of the real tuning.
        for (float* value : WrittenValues())
            m_Kept.push_back(*value);
        FillWithMarker();
    }
    static void FillWithMarker()
    {
        for (float* value : WrittenValues())
            *value = kMarker;
    }
    void TearDown() override
    {
        const std::vector<float*> values = WrittenValues();
        for (size_t i = 0; i < values.size(); ++i)
            *values[i] = m_Kept[i];
    }
    std::vector<float> m_Kept;
};

TEST_F(TuningPresetsTest, CurvesNotAppliedChangeNothingNotEvenTheMovement)
{
    for (int kind : {0, 1, 2, 3})
    {
        TuningPresets::ApplyCurves(false, kind);
        for (float* value : WrittenValues())
            EXPECT_EQ(*value, kMarker) << "kind " << kind;
    }
}

// Both arrays hold minimum, maximum, ramp and hold, in that order.
struct CurveCase
{
    int kind;
    float main[4];
    // The alternative curve; the marker when the kind leaves it alone.
    float alt[4];
};

TEST_F(TuningPresetsTest, EachKindWritesItsCurvesAfterTheMovementValues)
{
    constexpr float M = kMarker;
    // Kinds 1 and 2 write the main curve alone, while 0 and 7 write both. Kind 2 shares its main
    // curve with 0, so only the alternative curve tells them apart.
    const CurveCase cases[] = {
        {1, {6.0f, 10.0f, 0.75f, 0.6f}, {M, M, M, M}},
        {2, {8.0f, 12.0f, 0.6f, 0.5f}, {M, M, M, M}},
        {0, {8.0f, 12.0f, 0.6f, 0.5f}, {10.0f, 10.0f, 0.6f, 0.6f}},
        {7, {8.0f, 12.0f, 0.6f, 0.5f}, {10.0f, 10.0f, 0.6f, 0.6f}},
    };
    for (const CurveCase& c : cases)
    {
        // Without a refill, kind 7 would pass on the values kind 0 had just written, even if it
        // wrote nothing.
        FillWithMarker();
        TuningPresets::ApplyCurves(true, c.kind);
        SCOPED_TRACE(c.kind);
        EXPECT_FLOAT_EQ(GameTuning::steerRateMin, c.main[0]);
        EXPECT_FLOAT_EQ(GameTuning::steerRateMax, c.main[1]);
        EXPECT_FLOAT_EQ(GameTuning::steerRateRamp, c.main[2]);
        EXPECT_FLOAT_EQ(GameTuning::steerRateHold, c.main[3]);
        EXPECT_FLOAT_EQ(GameTuning::bigSteerRateMin, c.alt[0]);
        EXPECT_FLOAT_EQ(GameTuning::bigSteerRateMax, c.alt[1]);
        EXPECT_FLOAT_EQ(GameTuning::bigSteerRateRamp, c.alt[2]);
        EXPECT_FLOAT_EQ(GameTuning::bigSteerRateHold, c.alt[3]);
        EXPECT_FLOAT_EQ(GameTuning::paceFactor, 1.0f);
        EXPECT_FLOAT_EQ(GameTuning::dragFactor, 0.05f);
        EXPECT_FLOAT_EQ(GameTuning::bigDriveAccel, 0.015f);
        EXPECT_FLOAT_EQ(GameTuning::friction, 0.02f);
        EXPECT_FLOAT_EQ(GameTuning::chargeRate, 0.0075f);
        EXPECT_FLOAT_EQ(GameTuning::chargeFull, 0.12f);
        EXPECT_EQ(GameTuning::arenaSize, kMarker) << "the curves leave the arena alone";
    }
}

TEST_F(TuningPresetsTest, ArenaSizeIsWrittenOnlyWhenAppliedTheRigFollowsItAlways)
{
    Game::CameraRig* rig = Game::CameraRig::New();
    flowtests::Keep(rig);
    Game::CameraRig* keptRig = Game::GameState::cameraRig;
    Game::GameState::cameraRig = rig;
    GameTuning::arenaSize = 3.0f;
    TuningPresets::ApplyArena(false);
    // The rig gets twice the arena size, 2 * 3 = 6, even though the preset itself is not applied.
    EXPECT_FLOAT_EQ(rig->maxHalfExtent, 6.0f);
    GameTuning::arenaSize = kMarker;
    EXPECT_EQ(GameTuning::arenaSize, kMarker);
    EXPECT_EQ(GameTuning::arenaScale, kMarker);
    EXPECT_EQ(GameTuning::arenaStepFactor, kMarker);
    TuningPresets::ApplyArena(true);
    EXPECT_FLOAT_EQ(GameTuning::arenaSize, 8.0f);
    EXPECT_FLOAT_EQ(GameTuning::arenaScale, 1.9636364f);
    EXPECT_FLOAT_EQ(GameTuning::arenaStepFactor, 0.0378125f);
    // 2 * 8 = 16 shows that the rig follows the newly written size; the marker still in place
    // before the call would have given -15.
    EXPECT_FLOAT_EQ(rig->maxHalfExtent, 16.0f);
    EXPECT_EQ(GameTuning::dragFactor, kMarker) << "the arena leaves the movement alone";
    // The rig is global, so it has to be put back. Use EXPECT rather than ASSERT in this test,
    // because a failed ASSERT returns before this line.
    Game::GameState::cameraRig = keptRig;
}
}
