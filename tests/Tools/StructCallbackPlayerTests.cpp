#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Tools/GalleryRun.h"

namespace
{
// The scripting scene holds a script whose serializable struct field hears its callbacks: the
// scene's read fills it, and the script's clone of its own object writes it and reads it again.
TEST(StructCallbackPlayerTest, TheScriptingScenesStructHearsItsCallbacksWhenReadAndCloned)
{
    TemporaryFolder home;
    const ProcessResult run = RunPlayerForItsOutput("--frame-time 0.016666667 --scene scripting --frames 3", home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>()) << run.output;
    size_t at = 0;
    for (const char* line : {"StructCallbackDemo: stamp 7 read", "StructCallbackDemo: stamp 7 restored to 70", "StructCallbackDemo: stamp 7 about to be written",
                             "StructCallbackDemo: stamp 7 read", "StructCallbackDemo: stamp 7 restored to 70"})
    {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        ++at;
    }
    EXPECT_EQ(run.output.find("StructCallbackDemo: stamp 7 about to be written", at), std::string::npos) << "the clone cloned again\n" << run.output;
}
}
