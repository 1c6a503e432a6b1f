#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The demo's arena match in the running player (engine switch -arena-demo): mode 1 is set up with
// its tuning logged once, the camera rig frames the four players at their corners, and the run
// with its screenshot ends cleanly; without the switch the demo does nothing.
namespace
{
TEST(ArenaDemoPlayerTest, ModeOneIsTunedThePlayersFramedAndTheRunEndsCleanly)
{
    const ProcessResult result = RunPlayerForItsOutput("--frame-time 0.016666667 --frames 300 --screenshot 299:arena.png -arena-demo");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "ArenaDemo: mode 1 tuned: rounds of 90 s, pace 0.7, drag 0.05, end delay 1, arena 5.5, texture pair 0"), 1u)
        << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "ArenaDemo: the camera frames the four players from (0.00, 7.60, 0.00)"), 1u) << result.output;
    EXPECT_NE(result.output.find("screenshot frame 299: "), std::string::npos) << result.output;
    for (const char* failure : {"Exception", "NullReference"})
        EXPECT_EQ(result.output.find(failure), std::string::npos) << failure << "\n" << result.output;
}

TEST(ArenaDemoPlayerTest, WithoutTheSwitchTheArenaDemoStaysOut)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 60");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("ArenaDemo:"), std::string::npos) << result.output;
}
}
