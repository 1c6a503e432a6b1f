/*
 * Checks the screen manager in two parts. The first drives the common request logic through a
 * recording subclass of fixed size: a requested resolution waits until it is applied, and
 * autorotation and the default orientation come from settings values. The second drives the
 * phone's screen manager together with the shell's entry points, which meet in one global screen
 * state that is reset around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Player/Shell/ScreenManagerIPhone.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// A screen of fixed size that records what the end of the frame applies.
class RecordingScreenManager : public ScreenManager
{
public:
    int32_t GetWidth() const override { return 800; }
    int32_t GetHeight() const override { return 600; }
    ScreenResolution GetCurrentResolution() const override { return {800, 600, 50}; }
    // Keeps the size and the full-screen flag in two lists with one entry each per call. The
    // reported resolution stays at 800x600 whatever is applied.
    bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) override
    {
        applied.push_back({width, height, refreshRate});
        appliedFullScreen.push_back(fullScreen);
        return true;
    }
    std::vector<ScreenResolution> applied;
    std::vector<bool> appliedFullScreen;
};

// The callback lambda captures nothing, so it can only count in a variable with static storage.
int s_AutorotationReevaluations = 0;

TEST(ScreenManagerTest, PendingResolutionIsAppliedOnceWithTheMissingValuesFromTheCurrentState)
{
    RecordingScreenManager screen;
    EXPECT_FALSE(screen.ApplyPendingResolution());
    // -1 leaves a value open, to be filled from the current state when applied: 1024 alone becomes
    // 1024x600 at 50.
    screen.RequestResolution(1024, -1, -1, -1);
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_FALSE(screen.ApplyPendingResolution());
    // Only full screen is requested; the size falls back to 800x600, not to the 1024 applied
    // before, because the recorder's size never changes.
    screen.RequestResolution(-1, -1, 1, -1);
    EXPECT_TRUE(screen.ApplyPendingResolution());
    EXPECT_EQ(screen.applied, (std::vector<ScreenResolution>{{1024, 600, 50}, {800, 600, 50}}));
    EXPECT_EQ(screen.appliedFullScreen, (std::vector<bool>{false, true}));
    EXPECT_EQ(screen.GetRequestedResolution(), (ScreenResolution{-1, -1, -1}));
}

TEST(ScreenManagerTest, AutorotationMaskAndDefaultOrientationFromThePlayerSettings)
{
    RecordingScreenManager screen;
    s_AutorotationReevaluations = 0;
    ScreenManager::SetAutorotationChangedCallback([] { ++s_AutorotationReevaluations; });
    screen.SetAllowedAutorotation(4, true);
    screen.SetAllowedAutorotation(4, false);
    EXPECT_EQ(screen.GetAllowedAutorotationMask(), 0);
    screen.InitAutorotation(true, false, true, false);
    // The first flag sets bit 1 and the third sets bit 8, not 4: the third flag stands for
    // orientation 4, whose bit is 1 << 3.
    EXPECT_EQ(screen.GetAllowedAutorotationMask(), 1 | 8);
    // Two direct calls and four flags from the initialisation make six, so flags that keep their
    // value count too.
    EXPECT_EQ(s_AutorotationReevaluations, 6);
    // The callback is shared by all screen managers, so it is removed before other tests run.
    ScreenManager::SetAutorotationChangedCallback(nullptr);

    struct Case
    {
        int32_t index;
        int32_t requested;
    };
    // Indices 2 and 3 map crosswise to orientations 4 and 3, and an index outside 0 to 3 gives 3.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{3, 3}, Case{7, 3}, Case{-1, 3}})
    {
        screen.SetOrientationFromPlayerSettings(c.index);
        EXPECT_EQ(screen.GetRequestedOrientation(), c.requested) << c.index;
    }
}

class ScreenStateTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetShellScreenState(); }
    void TearDown() override { ResetShellScreenState(); }
};

TEST_F(ScreenStateTest, ViewShapeCorrectsTheReportedOrientation)
{
    struct Case
    {
        int width, height, orientation, expected;
    };
    // A wide view cannot be upright, so 1 becomes 3 and 2 becomes 4; a tall view turns 4 into 1
    // and 3 into 2. Orientations that fit the view stay. Orientation 0 is returned as it is, and
    // the view's size is not taken over.
    for (const Case& c : {Case{480, 320, 1, 3}, Case{480, 320, 2, 4}, Case{320, 480, 4, 1}, Case{320, 480, 3, 2},
                          Case{320, 480, 1, 1}, Case{480, 320, 3, 3}, Case{480, 320, 0, 0}})
    {
        ResetShellScreenState();
        EXPECT_EQ(ShellUpdateScreenSize(c.width, c.height, c.orientation), c.expected) << c.width << "x" << c.height << " " << c.orientation;
        EXPECT_EQ(GetShellScreenState().renderWidth, c.orientation == 0 ? 0 : c.width);
    }
}

TEST_F(ScreenStateTest, RequestedResolutionTakesTheShapeOfTheOrientationAndWinsOverTheView)
{
    ScreenManagerIPhone screen;
    ShellUpdateScreenSize(320, 480, 1);
    EXPECT_EQ(screen.GetWidth(), 320);
    // The view is upright, so the sides are swapped and stored as 768x1024; requesting orientation
    // 3 below swaps them back.
    screen.RequestResolution(1024, 768, -1, -1);
    EXPECT_EQ(GetShellScreenState().requestedWidth, 768);
    EXPECT_EQ(GetShellScreenState().requestedHeight, 1024);
    screen.RequestOrientation(3);
    EXPECT_EQ(GetShellScreenState().requestedWidth, 1024);
    int width = 0;
    int height = 0;
    ShellGetRenderingSize(&width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // The view's 480x320 must not replace the requested size.
    ShellUpdateScreenSize(480, 320, 3);
    EXPECT_EQ(screen.GetWidth(), 1024);
    EXPECT_EQ(screen.GetHeight(), 768);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
    EXPECT_TRUE(screen.SetResolutionImmediate(1, 1, false, 60));
}

TEST_F(ScreenStateTest, AutomaticRotationSurvivesViewUpdatesAndOtherRequestsFollowTheView)
{
    ScreenManagerIPhone screen;
    screen.RequestOrientation(kScreenOrientationAutoRotation);
    // The wide view corrects the reported 1 to 3. The shell is told 3, while the state keeps the
    // request for automatic rotation.
    ShellUpdateScreenSize(480, 320, 1);
    EXPECT_EQ(GetShellScreenState().requestedOrientation, kScreenOrientationAutoRotation);
    EXPECT_TRUE(ShellIsAutoRotation());
    EXPECT_EQ(ShellGetRequestedOrientation(), 3);
    screen.RequestOrientation(1);
    // A fixed request gives way to the view: 4 fits the wide shape and replaces the requested 1.
    ShellUpdateScreenSize(480, 320, 4);
    EXPECT_EQ(GetShellScreenState().requestedOrientation, 4);
    EXPECT_EQ(screen.GetScreenOrientation(), 4);
}
}
