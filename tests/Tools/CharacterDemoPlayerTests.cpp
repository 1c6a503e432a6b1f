#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The demo's first character is pushed at 0.5 a step from 4 left of the second and slows under
// the ground's friction; their bodies (radius 0.7) meet hard enough for hit level 2, and each character takes its contact once with
// the other as its hitter and is pushed apart.
TEST(CharacterDemoPlayerTest, TheTwoCharactersMeetOnceEachWithTheirHitLevel)
{
    const ProcessResult result = RunPlayer("--frame-time 0.016666667 --frames 240");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string lines[] = {
        "CharacterDemo: two characters face each other, the first slides towards the second",
        "CharacterDemo: character 0 hit by 1: level 2, speed after the push",
        "CharacterDemo: character 1 hit by 0: level 2, speed after the push",
    };
    size_t at = 0;
    for (const std::string& line : lines)
    {
        at = result.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << result.output;
    }
    EXPECT_EQ(CountOccurrences(result.output, "CharacterDemo: character "), 2u);
}
}
