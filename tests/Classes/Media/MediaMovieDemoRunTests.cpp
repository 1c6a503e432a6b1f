#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Player/FullScreenMovie.h"
#include "tests/Classes/DemoPlayerRun.h"
#include "tests/TestSupport/MediaTestClips.h"

namespace
{
TEST(MediaMovieDemoRunTest, ThePlayerLoopStandsStillWhileTheMovieCoversTheScreen)
{
    MediaTestClips clips;
    const std::string clip = clips.Make("one-second.mp4", {64, 48, 10, 1});
    ASSERT_FALSE(clip.empty());
    std::vector<bool> pausedAtFrameEnd;
    double started = 0.0;
    double nextFrame = 0.0;
    DemoPlayerRun run;
    run.frames = 5;
    run.onFrame = [&](int frame) {
        pausedAtFrameEnd.push_back(ShellIsDeepPaused());
        if (frame == 2)
        {
            EXPECT_TRUE(PlayFullScreenMovie(clip, ColorRGBAf{0, 0, 0, 1}, kFullScreenMovieControlHidden, kFullScreenMovieScalingAspectFit));
            EXPECT_TRUE(ShellIsDeepPaused());
            started = RunLoop::Now();
        }
        if (frame == 3)
            nextFrame = RunLoop::Now();
    };
    ASSERT_EQ(run.Run(), 0);
    // No frame ran paused, and the frame after the start waited for the movie's second.
    EXPECT_EQ(pausedAtFrameEnd, std::vector<bool>(5, false));
    EXPECT_GE(nextFrame - started, 1.0);
}
}
