/*
 * Pins down edge cases of small engine routines: limits, NaN, zero, empty input and clearing. Most
 * tests are pure calls compared with literal results. The module slots and the cursor state are
 * global, so those two tests also put them back to null before they end. The download tests depend
 * on real time and pass a start time taken from Now().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "Runtime/Objects/ColorToBytes.h"
#include "Runtime/Objects/CursorState.h"
#include "Runtime/Objects/DownloadTimeEstimate.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/ReciprocalOrOne.h"
#include "Runtime/Objects/SegmentBoundsOverlap.h"

namespace
{
// Seconds as a double on the monotonic clock, so a wall-clock change cannot move the start times
// derived from it.
double Now()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST(ModuleInterfaces, SlotsAreNullUntilAModulePublishesAndAfterItClears)
{
    EXPECT_EQ(GetPhysicsModule(), nullptr);
    EXPECT_EQ(GetAudioModule(), nullptr);
    EXPECT_EQ(GetTextRenderingModule(), nullptr);
    EXPECT_EQ(GetVRModule(), nullptr);
    EXPECT_EQ(GetFrameGateModule(), nullptr);

    // A made-up non-null address; the test only stores and compares it.
    IAudio* audio = reinterpret_cast<IAudio*>(16);
    SetAudioModule(audio);
    EXPECT_EQ(GetAudioModule(), audio);
    SetAudioModule(nullptr);
    // Clearing an already empty slot must also leave it null.
    SetAudioModule(nullptr);
    EXPECT_EQ(GetAudioModule(), nullptr);
}

TEST(ColorToBytes, ClampsRoundsAndMapsNaNToZero)
{
    const ColorBytesRGBA32 c = ToRGBA32(-0.5f, 0.5f, 1.0f, 2.0f);
    EXPECT_EQ(c.r, 0);
    // 0.5 * 255 is 127.5, so the half rounds up to 128.
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(UnitFloatToByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(UnitFloatToByte(-std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(UnitFloatToByte(std::numeric_limits<float>::infinity()), 255);
    EXPECT_EQ(UnitFloatToByte(0.0f), 0);
    EXPECT_EQ(UnitFloatToByte(1.0f / 255.0f), 1);
}

TEST(ReciprocalOrOne, OnlyValuesAboveTheThresholdAreInverted)
{
    EXPECT_EQ(ReciprocalOrOne(0.00001f), 1.0f);
    // The threshold itself still gives 1, while twice that value is inverted: 1 / 0.00002 = 50000.
    EXPECT_FLOAT_EQ(ReciprocalOrOne(0.00002f), 50000.0f);
    EXPECT_EQ(ReciprocalOrOne(0.5f), 2.0f);
    EXPECT_EQ(ReciprocalOrOne(-2.0f), 1.0f);
    EXPECT_EQ(ReciprocalOrOne(0.0f), 1.0f);
    EXPECT_EQ(ReciprocalOrOne(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(DownloadTimeEstimate, ShortElapsedTimesCountAsATenthOfASecond)
{
    // 1000 of 3000 in a counted 0.1 s is 10000 per second, so the remaining 2000 take 0.2 s.
    // Starting 0.05 s back leaves as much slack before real time would count.
    EXPECT_NEAR(EstimateDownloadTimeLeft(1000, 3000, Now() - 0.05), 0.2, 1e-9);
}

TEST(DownloadTimeEstimate, NothingLeftGivesZeroAndNothingReceivedGivesInfinity)
{
    EXPECT_EQ(EstimateDownloadTimeLeft(1000, 0, Now()), 0.0);
    EXPECT_EQ(EstimateDownloadTimeLeft(3000, 3000, Now()), 0.0);
    EXPECT_EQ(EstimateDownloadTimeLeft(4000, 3000, Now()), 0.0);
    EXPECT_TRUE(std::isinf(EstimateDownloadTimeLeft(0, 3000, Now())));
    // Nothing left at a rate of zero is 0 / 0, hence NaN and not infinity.
    EXPECT_TRUE(std::isnan(EstimateDownloadTimeLeft(0, 0, Now())));
}

TEST(PlayMode, IsAlwaysActiveInThePlayer)
{
    EXPECT_TRUE(IsPlayModeActive());
}

TEST(SegmentBoundsOverlapAny, BoxesTheSegmentWithItsRadius)
{
    // Centre and half extents: the first box spans x 9 to 11, the second y 4 to 6.
    const AABB boxes[] = {AABB(Vector3f(10, 0, 0), Vector3f(1, 1, 1)), AABB(Vector3f(0, 5, 0), Vector3f(1, 1, 1))};
    // A zero-length segment tests a cube of half size r around its point.
    EXPECT_FALSE(SegmentBoundsOverlapAny({Vector3f(0, 2.9f, 0), Vector3f(0, 2.9f, 0), 1.0f}, boxes, 2));
    // 3.0 + 1 reaches exactly y = 4; the 2.9 above stops at 3.9.
    EXPECT_TRUE(SegmentBoundsOverlapAny({Vector3f(0, 3.0f, 0), Vector3f(0, 3.0f, 0), 1.0f}, boxes, 2)) << "touching counts";
    // From x = 0 to 8 with radius 1: the box reaches x = 9, where the first box begins.
    EXPECT_TRUE(SegmentBoundsOverlapAny({Vector3f(0, 0, 0), Vector3f(8, 0, 0), 1.0f}, boxes, 2));
    // With radius 0.5 the reach ends at x = 8.5, short of 9.
    EXPECT_FALSE(SegmentBoundsOverlapAny({Vector3f(0, 0, 0), Vector3f(8, 0, 0), 0.5f}, boxes, 2));
    EXPECT_FALSE(SegmentBoundsOverlapAny({Vector3f(0, 0, 0), Vector3f(8, 0, 0), 1.0f}, boxes, 0));
}

TEST(CursorState, ADefaultCursorTextureBecomesTheCurrentOneAndNullChangesNothing)
{
    // Starts from no instance. Get() does not make one, as the last check shows, so the non-null
    // result below comes from SetDefaultCursor.
    CursorState::Destroy();
    CursorState::SetDefaultCursor(nullptr, Vector2f(1, 2));
    ASSERT_NE(CursorState::Get(), nullptr) << "made on first use";
    EXPECT_FALSE(CursorState::Get()->HasChanged());
    EXPECT_EQ(CursorState::Get()->GetDefaultCursor().texture, kInstanceIDNone);
    CursorState::Destroy();
    EXPECT_EQ(CursorState::Get(), nullptr);
}
}

