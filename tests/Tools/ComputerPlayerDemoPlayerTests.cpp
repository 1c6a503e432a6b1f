#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The demo's computer player works one button of a marker that drives while the button is held
// and turns while it is up, chasing a standing marker at (4, -3): every press and release is
// logged, and the runner arrives within seven seconds of 1/60 s frames.
TEST(ComputerPlayerDemoPlayerTest, TheComputerWorksTheButtonUntilTheMarkerReachesItsPoint)
{
    const ProcessResult result = RunPlayerForItsOutput("--frame-time 0.016666667 --frames 420");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const size_t start = result.output.find("ComputerPlayerDemo: a marker at (0, 0) heads for (4, -3)");
    ASSERT_NE(start, std::string::npos) << result.output;
    const size_t firstPress = result.output.find(" press (drives) at ", start);
    const size_t firstRelease = result.output.find(" release (turns) at ", start);
    EXPECT_NE(firstPress, std::string::npos);
    EXPECT_NE(firstRelease, std::string::npos);
    EXPECT_LT(firstPress, firstRelease) << "the button is held from the start: the first change lets the marker drive";

    const size_t arrival = result.output.find("ComputerPlayerDemo: the marker reached (");
    ASSERT_NE(arrival, std::string::npos) << result.output;
    float x = 0.0f, z = 0.0f;
    int frame = 0, presses = 0, releases = 0;
    ASSERT_EQ(std::sscanf(result.output.c_str() + arrival, "ComputerPlayerDemo: the marker reached (%f, %f) at frame %d after %d presses and %d releases", &x,
                          &z, &frame, &presses, &releases),
              5);
    EXPECT_LE(std::hypot(x - 4.0f, z + 3.0f), 0.25f);
    EXPECT_LT(frame, 420);
    EXPECT_EQ(CountOccurrences(result.output, " press (drives) at "), static_cast<size_t>(presses));
    EXPECT_EQ(CountOccurrences(result.output, " release (turns) at "), static_cast<size_t>(releases)) << "the arrival's release included";
}
}
