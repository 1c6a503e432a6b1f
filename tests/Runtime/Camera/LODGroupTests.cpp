/*
 * Checks how LODGroupManager picks levels by distance, keeps a state for each camera over time,
 * and blends levels by band or by animation. Each test has its own manager and moves a hand-set
 * clock, so no time passes unless the test adds it. Update places a camera so that a group at the
 * origin gets a chosen LOD value; the result holds a mask for each group, with bit n standing for
 * level n, and a fade.
 */
#include <gtest/gtest.h>

#include <bit>

#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/RenderNodes/SceneNode.h"
#include "Runtime/Objects/Time/MonotonicClock.h"

namespace
{
// Not reset between tests, so they may rely only on differences in time, not on the value itself.
double s_LODClockSeconds = 100.0;
double ReadLODTestClock()
{
    return s_LODClockSeconds;
}

// A manager of its own with a test clock; groups are made by hand.
class LODGroupTest : public ::testing::Test
{
protected:
    void SetUp() override { SetMonotonicClockSource(&ReadLODTestClock); }
    void TearDown() override { SetMonotonicClockSource(nullptr); }

    // One group at distance `distance` in front of the camera, with levels switching at the values.
    int AddGroup(std::initializer_list<float> switchValues, uint32_t fadeParameter = 0)
    {
        LODGroupRecord record;
        record.referencePosition = Vector3f(0.0f, 0.0f, 0.0f);
        record.cullValue = 1000.0f;
        for (float value : switchValues)
        {
            // Both arrays are indexed by the same lodCount, so the increment has to wait for the
            // second write. Values 10 and 20 give two levels: level 0 below 10, level 1 between 10
            // and 20, and nothing beyond.
            record.fadeParameters[record.lodCount] = fadeParameter;
            record.switchValues[record.lodCount++] = value;
        }
        return manager.AddGroup(record);
    }

    // A perspective camera whose LOD value for a group at the origin is exactly `value` (bias 1).
    LODCameraResult Update(float value, float deltaTime = 0.0f)
    {
        LODParameters parameters;
        parameters.fieldOfView = 90.0f; // tan(45 degrees) = 1: value = 2 x distance
        // For a value of 15 the camera stands 7.5 units away, and 2 x 7.5 x tan(45 degrees) gives
        // 15 again.
        parameters.cameraPosition = Vector3f(0.0f, 0.0f, value / 2.0f);
        return manager.UpdateCamera(parameters, kCamera, deltaTime);
    }

    // The fade parameter is a 32-bit integer that holds either a constant such as
    // kLODFadeAnimatedBoth or the bits of a float band width, so the float is reinterpreted and
    // not converted.
    static uint32_t BandFade(float width) { return std::bit_cast<uint32_t>(width); }

    // There is no camera at this address and it must not be dereferenced. Passing the same pointer
    // each time makes the manager find the same camera state.
    const Camera* const kCamera = reinterpret_cast<const Camera*>(0x1000);
    LODGroupManager manager{0};
};
}

TEST_F(LODGroupTest, ACameraUpdatedWithinAMillisecondKeepsItsMasks)
{
    const int group = AddGroup({10.0f, 20.0f});
    EXPECT_EQ(Update(5.0f).masks[group], 1);
    s_LODClockSeconds += 0.0005;
    EXPECT_EQ(Update(15.0f).masks[group], 1) << "too soon: the first update stands";
    // Now 1.5 ms have passed since the update that counted, so value 15 is evaluated and picks
    // level 1, which is mask 2.
    s_LODClockSeconds += 0.001;
    EXPECT_EQ(Update(15.0f).masks[group], 2);
}

TEST_F(LODGroupTest, CameraStatesExpireAfterTheFadeTime)
{
    const int group = AddGroup({10.0f});
    Update(5.0f);
    s_LODClockSeconds += 0.4;
    manager.ExpireCameraStates();
    EXPECT_EQ(manager.GetCameraStateCount(), 1);
    // That makes 0.6 s since the last update, beyond the fade time of 0.5 s; at 0.4 s the state
    // was still kept.
    s_LODClockSeconds += 0.2;
    manager.ExpireCameraStates();
    EXPECT_EQ(manager.GetCameraStateCount(), 0);
    EXPECT_EQ(Update(50.0f).masks[group], 0) << "a fresh state: culled beyond the last level";
}

TEST_F(LODGroupTest, TheMaximumLevelPicksTheStartingBit)
{
    LODGroupRecord group;
    uint8_t mask = 0;
    float fade = 0.0f;
    group.lodCount = 8;
    group.cullValue = 100.0f;
    for (int level = 0; level < 8; ++level)
        group.switchValues[level] = 50.0f;
    // Value 1 lies under all eight switch values, so level 0 would win if the search did not start
    // at level 3, whose bit is passed in with it.
    SelectLODLevel(group, 1.0f, 3, 1u << 3, 0.0f, mask, fade);
    EXPECT_EQ(mask, 1u << 3);
    manager.SetMaximumLODLevel(8);
    const int index = manager.AddGroup(group);
    manager.GetGroup(index).lodCount = 8;
    Update(1.0f);
    // Level 8 is past every group's levels: the group is culled, and the start bit is 0x80.
    EXPECT_EQ(Update(1.0f).masks[index], 0);
    SelectLODLevel(group, 1.0f, 7, 0x80, 0.0f, mask, fade);
    EXPECT_EQ(mask, 0x80);
}

TEST_F(LODGroupTest, ABandFadeShowsBothLevelsInsideTheBand)
{
    const int group = AddGroup({10.0f, 20.0f}, BandFade(0.2f));
    // The band is 0.2 wide in LOD value and ends at the switch value 10, so it starts at 9.8. At
    // 9.9 the fade is (10 - 9.9) / 0.2 = 0.5, while 9.7 below lies outside it.
    LODCameraResult result = Update(9.9f);
    EXPECT_EQ(result.masks[group], 3);
    EXPECT_NEAR(result.fades[group], 0.5f, 1e-4f);
    s_LODClockSeconds += 1.0;
    result = Update(9.7f);
    EXPECT_EQ(result.masks[group], 1);
    EXPECT_EQ(result.fades[group], 0.0f);
}

TEST_F(LODGroupTest, RendererFadesTellWhichOfTwoLevelsTheyAre)
{
    uint8_t masks[] = {0, 3};
    float fades[] = {0.0f, 0.3f};
    const LODCameraResult result{masks, fades, 2};
    SceneNode node;
    node.lodGroupIndex = 1;
    node.lodMask = 1;
    EXPECT_NEAR(GetLODFade(&result, node), 0.3f, 1e-6f);
    // The fade belongs to the finer level; the coarser one gets the rest, 1 - 0.3 = 0.7.
    node.lodMask = 2;
    EXPECT_NEAR(GetLODFade(&result, node), 0.7f, 1e-6f);
    node.lodMask = 0;
    EXPECT_EQ(GetLODFade(&result, node), 0.0f) << "outside any level";
    // The result refers to this array, so the change takes effect without building a new one. With
    // a single level shown, the same fade comes back negated.
    masks[1] = 1;
    node.lodMask = 1;
    EXPECT_NEAR(GetLODFade(&result, node), -0.3f, 1e-6f) << "one level shown: percentage fading";
}

TEST_F(LODGroupTest, AnimatedFadeCrossesFromTheFinerLevelOverFrames)
{
    const int group = AddGroup({10.0f, 20.0f}, kLODFadeAnimatedBoth);
    EXPECT_EQ(Update(5.0f, 0.25f).masks[group], 1);
    // The clock moves only to get past the one-millisecond limit. The fade itself advances by the
    // delta time passed in: 0.25 s of a 0.5 s fade takes it from 1 to 0.5 and then to 0.
    s_LODClockSeconds += 0.1;
    LODCameraResult result = Update(15.0f, 0.25f);
    EXPECT_EQ(result.masks[group], 3) << "level 1 selected while level 0 was shown: both, fading";
    EXPECT_EQ(result.fades[group], 1.0f);
    s_LODClockSeconds += 0.1;
    EXPECT_NEAR(Update(15.0f, 0.25f).fades[group], 0.5f, 1e-6f) << "a step of delta time / fade time";
    s_LODClockSeconds += 0.1;
    EXPECT_EQ(Update(15.0f, 0.25f).masks[group], 2) << "faded through";
}
