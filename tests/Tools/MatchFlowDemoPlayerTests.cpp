#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The focus moves the one audible music layer: the catcher's own layer, then the pusher's, and
// once released the common layer everybody shares, each second a command on the game state's
// channel, from 7.5 s on.
TEST(MatchFlowDemoPlayerTest, TheFocusCommandsLeaveOneLayerAudibleAtATime)
{
    const ProcessResult result = RunPlayerForItsOutput("--frame-time 0.016666667 --frames 700");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(AppearInOrder(result.output, {"MatchFlowDemo: four characters, the world object and the layers started in step",
                                              "MatchFlowDemo: after WorldObjectCaught 0 the audible channel is layer1",
                                              "MatchFlowDemo: after CarrierPushedText 2 the audible channel is layer3",
                                              "MatchFlowDemo: after ReleaseFocusText -1 the audible channel is layer5"}));
    EXPECT_EQ(CountOccurrences(result.output, "MatchFlowDemo: after "), 3u);
}
}
