#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/GalleryRun.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// One run of the gallery's arena scene as the player plays it, with frame 200 captured.
class ArenaScenePlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = std::make_unique<TemporaryFolder>();
        run = RunPlayer("--frame-time 0.016666667 --frames 600 --scene arena --screenshot 200:target.png", home->Path());
    }

    static void TearDownTestSuite() { home.reset(); }

    static inline std::unique_ptr<TemporaryFolder> home;
    static inline ProcessResult run;
};

// CentroidOf over the picture above its caption, the bottom fifth.
template<class PixelTest>
PixelCentroid CentroidAboveCaption(const RgbImage& shot, PixelTest test)
{
    RgbImage scene = shot;
    scene.height = shot.height * 4 / 5;
    return CentroidOf(scene, test);
}

// The round of mode 11: the target's intro, its first spin, player 0's contact with its hit level,
// the knock-out past the small arena's edge and its credit to slot 0 on the bus, then the tumble
// and the end of the target's round 1.5 s later, without an error on the way. Frame 200 shows the
// red target to the right of the white character.
TEST_F(ArenaScenePlayerTest, PlayerZeroPushesTheTargetOutAndIsCreditedWithTheKnockOut)
{
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    EXPECT_TRUE(AppearInOrder(run.output, {"ArenaTargetDemo: the target plays its intro in the arena's middle (arena 2.75, mass 6900)",
                                           "ArenaTargetDemo: the target is ready; player 0 comes in at (-1.6, 0) facing it",
                                           "ArenaTargetDemo: the target spins at -4 degrees a frame", "ArenaTargetDemo: player 0 hits the target: level ",
                                           "ArenaTargetDemo: the target is knocked out at (2.7", "ArenaTargetDemo: the knock-out is credited to slot 0",
                                           "ArenaTargetDemo: the target tumbles away, knocked out", "ArenaTargetDemo: the target has left the round"}));
    EXPECT_EQ(CountOccurrences(run.output, "ArenaTargetDemo: the knock-out is credited"), 1u);

    const RgbImage shot = ReadPng(home->Path() + "/Documents/target.png");
    ASSERT_GT(shot.width, 0);
    const PixelCentroid red = CentroidAboveCaption(shot, [](const uint8_t* pixel) { return Dominates(pixel, 0); });
    const PixelCentroid white = CentroidAboveCaption(shot, [](const uint8_t* pixel) { return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200; });
    ASSERT_GT(red.count, 500) << "the target";
    ASSERT_GT(white.count, 500) << "the character";
    EXPECT_GT(red.x, white.x + shot.width / 8.0) << "the target lies ahead of the character, along +x";
}

// Once the target has left, a roaming actor of kind 0 walks to player 0, touches it once and
// marks it (the character grows); it does so after the round, never during it.
TEST_F(ArenaScenePlayerTest, AfterTheRoundARoamingActorWalksToPlayerZeroAndMarksIt)
{
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(AppearInOrder(run.output, {"ArenaTargetDemo: the knock-out is credited to slot 0",
                                           "RoamingActorDemo: a roaming actor of kind 0 appears at (", "and walks to player 0 at (",
                                           "RoamingActorDemo: the actor touches player 0 at (", "RoamingActorDemo: player 0 is marked: its character grows"}));
    EXPECT_EQ(CountOccurrences(run.output, "RoamingActorDemo: the actor touches"), 1u);
}
}
