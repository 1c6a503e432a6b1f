#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The demo's round trip over the game's message bus in the running player: a listener and a
// message it posts itself half a second ahead, with and without the bus trace. The stage demo's
// scene steps travel on the same bus.
namespace
{
constexpr char kTraceLine[] = "ch=1 text=DemoRoundTrip int=7\n";

// At 60 frames a second the message posted at 0 falls due after 0.5 s: frame 31, at 31/60 s, is
// the first whose time is past it.
TEST(BusDemoPlayerTest, TheTraceShowsTheDelayedMessageOnceAfterItsDueTime)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 60 --frame-time 0.016666667 -game-trace");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The demo's own message, the stage demo's two scene steps and the widgets demo's action button
    // ending its 0.1 s pop-in, each traced once, and the two hit effects of the character demo's
    // meeting expiring together.
    EXPECT_EQ(CountOccurrences(result.output, "bus t="), 6u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "ch=9 text=EffectExpiredText"), 2u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "bus t=0.117 ch=11 text=PopFinishedText int=3\n"), 1u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, std::string("bus t=0.517 ") + kTraceLine), 1u) << result.output;
    for (const char* step : {"ch=1 text=BuildSceneStepText int=0\n", "ch=1 text=ShowGameStateStepText int=0\n"})
        EXPECT_EQ(CountOccurrences(result.output, step), 1u) << step << "\n" << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "BusDemo: received DemoRoundTrip with int 7 at time 0.517"), 1u) << result.output;
}

TEST(BusDemoPlayerTest, WithoutTheSwitchTheBusWritesNoTrace)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 60");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "bus t="), 0u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "BusDemo: received DemoRoundTrip"), 1u) << result.output;
}
}
