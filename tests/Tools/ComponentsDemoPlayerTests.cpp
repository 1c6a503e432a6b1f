#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
constexpr double kFrame = 1.0 / 60.0;

// The times of the game's sound trace lines of the fuse's tick clip, in order.
std::vector<double> TickTimes(const std::string& output)
{
    std::vector<double> times;
    const std::string marker = "sound t=";
    for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1))
    {
        const size_t end = output.find('\n', at);
        if (output.substr(at, end - at).find("clip=tickClip") == std::string::npos)
            continue;
        times.push_back(std::strtod(output.c_str() + at + marker.size(), nullptr));
    }
    return times;
}

// Two sounding props a second apart: the second's start stops the first and removes it, and each
// goes after two seconds of game time. The fuse beside them ticks at once and every 0.6 s, from
// its third second every 0.4 s and from its fifth every 0.21 s; its waits end on the first frame
// past them.
TEST(ComponentsDemoPlayerTest, ThePropsSoundInTurnAndTheFuseTicksFasterInStages)
{
    const ProcessResult result = RunPlayerForItsOutput("--frame-time 0.016666667 --frames 400 -game-trace");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(AppearInOrder(result.output, {"ComponentsDemo: the first prop sounds from game time", "ComponentsDemo: a fuse is lit at game time",
                                              "ComponentsDemo: the second prop sounds from game time",
                                              "ComponentsDemo: the first prop stopped and went when the second started",
                                              "ComponentsDemo: both props are gone, the second after 2.0", "ComponentsDemo: the fuse is put out"}));
    const std::vector<double> ticks = TickTimes(result.output);
    ASSERT_GE(ticks.size(), 14u) << result.output;
    struct Stage
    {
        size_t first;
        size_t last;
        double interval;
    };
    // Ticks 0-3 in the first two seconds, 4-8 in the next two (the stage's first tick one interval
    // after it began), then the fastest.
    for (const Stage& stage : {Stage {1, 3, 0.6}, Stage {5, 8, 0.4}, Stage {10, 13, 0.21}})
        for (size_t i = stage.first; i <= stage.last; ++i)
        {
            EXPECT_GE(ticks[i] - ticks[i - 1], stage.interval - 1e-3) << "tick " << i;
            EXPECT_LE(ticks[i] - ticks[i - 1], stage.interval + kFrame + 1e-3) << "tick " << i;
        }
}
}
