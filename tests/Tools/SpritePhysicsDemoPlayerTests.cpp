#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The demo's east and west bodies run in at 0.15 a frame from 6 out and overlap (radius 1) in the
// 34th step; the north and south ones at 0.1 a frame in the 51st. Each pair hears of its contact
// once, the first in sweep order along x as role 1, and both turn back out.
TEST(SpritePhysicsDemoPlayerTest, EachPairMeetsOnceInItsStepAndTheBodiesEndApart)
{
    const ProcessResult result = RunPlayer("--frame-time 0.016666667 --frames 90");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string lines[] = {
        "SpritePhysicsDemo: step 20: all bodies apart",
        "SpritePhysicsDemo: step 34: west touches east (role 1)",
        "SpritePhysicsDemo: step 34: east touches west (role 2)",
        "SpritePhysicsDemo: step 51: north touches south (role 1)",
        "SpritePhysicsDemo: step 51: south touches north (role 2)",
        "SpritePhysicsDemo: step 80: all bodies apart",
    };
    size_t at = 0;
    for (const std::string& line : lines)
    {
        at = result.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << result.output;
    }
    EXPECT_EQ(CountOccurrences(result.output, " touches "), 4u);
}
}
