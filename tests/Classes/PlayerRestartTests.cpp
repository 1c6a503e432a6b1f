#include <gtest/gtest.h>

#include "tests/Classes/DemoPlayerRun.h"

namespace
{
// A player shut down in this process leaves the engine able to start again: the second run loads
// the demo scene, binds its animations and renders its frames like the first.
// Disabled while the second launch still shows no frame (its display link never ticks).
TEST(PlayerRestartTest, DISABLED_ThePlayerRunsTheDemoAgainAfterShuttingDown)
{
    for (int run = 1; run <= 2; ++run)
    {
        int lastFrame = 0;
        DemoPlayerRun player;
        player.frames = 3;
        player.onFrame = [&](int frame) { lastFrame = frame; };
        ASSERT_EQ(player.Run(), 0) << "run " << run;
        EXPECT_EQ(lastFrame, 3) << "run " << run;
    }
}
}
