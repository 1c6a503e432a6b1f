/*
 * Feeds motion samples by hand and reads them back, both as the list for one touch frame and as
 * latest values. The feeds are global, so the fixture resets them before and after each test.
 * Timestamps are passed in, which makes the expected spacing exact without waiting.
 */
#include <gtest/gtest.h>

#include "Runtime/Player/Input/MotionInputFeeds.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
class MotionInputFeedsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetMotionInputFeeds(); }
    void TearDown() override { ResetMotionInputFeeds(); }
};

TEST_F(MotionInputFeedsTest, SamplesOfOneFrameAreListedWithTheirSpacingUpToTheLimit)
{
    RecordAccelerationSample(0.1f, 0.2f, 0.3f, 10.0);
    RecordAccelerationSample(0.4f, 0.5f, 0.6f, 10.25);
    std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].deltaTime, 0.0f); // the first sample after start
    EXPECT_FLOAT_EQ(events[1].deltaTime, 0.25f);

    // Two samples are already listed, so counting from there fills the list exactly to its limit
    // and the sample at 500.0 is the first one too many.
    for (size_t i = events.size(); i < kMaxAccelerationEvents; ++i)
        RecordAccelerationSample(0.0f, 0.0f, 0.0f, 11.0 + static_cast<double>(i));
    RecordAccelerationSample(7.0f, 8.0f, 9.0f, 500.0);
    events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), kMaxAccelerationEvents);
    EXPECT_EQ(events.back().x, 0.0f); // the 121st sample is not listed ...
    EXPECT_EQ(GetAcceleration().x, 7.0f); // ... but is the latest acceleration
}

TEST_F(MotionInputFeedsTest, TheFirstSampleOfANewTouchFrameEmptiesTheList)
{
    RecordAccelerationSample(1.0f, 0.0f, 0.0f, 1.0);
    RecordAccelerationSample(2.0f, 0.0f, 0.0f, 1.5);
    // A new touch frame does not empty the list by itself; the next sample does.
    ProcessTouchFrame();
    EXPECT_EQ(GetAccelerationEvents().size(), 2u) << "the list is only emptied by a new sample";
    RecordAccelerationSample(3.0f, 0.0f, 0.0f, 2.0);
    const std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 3.0f);
    // 2.0 - 1.5: the spacing runs from the last sample of the earlier frame, so emptying the list
    // must not forget its time.
    EXPECT_FLOAT_EQ(events[0].deltaTime, 0.5f);
}

TEST_F(MotionInputFeedsTest, MotionValuesStartAtRestWithTheIdentityAttitude)
{
    EXPECT_EQ(GetAttitude(), Quaternionf::Identity());
    EXPECT_EQ(GetGravity().y, 0.0f);
    SetAttitude(0.0f, 0.0f, 1.0f, 0.0f);
    // The two headings differ, so swapping them would show in the check of magneticHeading.
    SetHeadingSample(280.0f, 281.0f, 1.0f, 2.0f, 3.0f, 4.0);
    EXPECT_EQ(GetAttitude(), Quaternionf(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(GetHeadingSample().magneticHeading, 280.0f);
    EXPECT_EQ(GetHeadingSample().raw.z, 3.0f);
}
}
