#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The game's stage and audio manager brought up in the demo's level by the stage demo, in the
// running player: the stage starts, builds its scene 0.2 s later and shows the game state 0.2 s
// after that, each step once and in that order, and no script fails.
namespace
{
TEST(StageDemoPlayerTest, TheStageStartsBuildsItsSceneAndEntersTheGameStateOnceInOrder)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 60");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    size_t previous = 0;
    for (const char* line : {"Stage: started, the scene is built in 0.2 s", "Stage: scene built, the game state is shown in 0.2 s",
                             "GameState: entered, the flow machine enters its loading state"})
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(CountOccurrences(result.output, line), 1u) << result.output;
        const size_t at = result.output.find(line);
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, previous);
        previous = at;
    }
    for (const char* failure : {"Exception", "NullReference"})
        EXPECT_EQ(result.output.find(failure), std::string::npos) << failure << "\n" << result.output;
}
}
