#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The demo's round trip over the game's message bus in the running player: a listener and a
// message it posts itself half a second ahead, with and without the bus trace.
namespace
{
constexpr char kTraceLine[] = "ch=1 text=DemoRoundTrip int=7\n";

TEST(BusDemoPlayerTest, TheTraceShowsTheDelayedMessageOnceAfterItsDueTime)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 60 -game-trace");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(CountOccurrences(result.output, kTraceLine), 1u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "BusDemo: received DemoRoundTrip with int 7 at time "), 1u) << result.output;
    const size_t line = result.output.rfind("bus t=", result.output.find(kTraceLine));
    ASSERT_NE(line, std::string::npos) << result.output;
    EXPECT_GT(std::atof(result.output.c_str() + line + 6), 0.5) << result.output;
}

TEST(BusDemoPlayerTest, WithoutTheSwitchTheBusWritesNoTrace)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 60");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "bus t="), 0u) << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "BusDemo: received DemoRoundTrip"), 1u) << result.output;
}
}
