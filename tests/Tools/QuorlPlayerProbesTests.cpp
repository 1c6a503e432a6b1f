#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The demo's realtime reflection probe refreshes every frame, one cube face a frame: its first
// update finishes after six face steps and two blur steps, with the probe's 32-pixel texture.
TEST(QuorlPlayerProbesTest, TheDemoReflectionProbeFinishesARealtimeUpdate)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 12 --print-probes");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("reflection probe 'Demo Reflection Probe': realtime update finished at frame "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(", 32 x 32\n"), std::string::npos) << result.output;
}
