#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// The demo's languages object carries the device language list, configured with "en", and logs
// the preferred tags when the scene starts: the device's own first, then the configured one.
TEST(LanguagesDemoPlayerTest, TheDeviceLanguagesAndTheConfiguredTagAreLogged)
{
    struct Case
    {
        const char* language;   // LANGUAGE for the run; null: no locale variable set
        const char* deviceLine;  // null: the device names no language, and nothing is logged of it
        const char* tagsLine;
    };
    const Case cases[] = {
        {"fr_CA:fr", "Device languages: fr-CA,fr", "Languages demo: preferred tags fr-CA, fr, fr, en"},
        {nullptr, nullptr, "Languages demo: preferred tags en"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language != nullptr ? c.language : "none");
        ScopedEnvironmentVariable language("LANGUAGE", c.language);
        ScopedEnvironmentVariable all("LC_ALL", nullptr);
        ScopedEnvironmentVariable messages("LC_MESSAGES", nullptr);
        ScopedEnvironmentVariable lang("LANG", nullptr);
        const ProcessResult result = RunPlayerForItsOutput("--frames 10");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(CountOccurrences(result.output, c.tagsLine), 1u) << result.output;
        EXPECT_EQ(CountOccurrences(result.output, "Device languages: "), c.deviceLine != nullptr ? 1u : 0u);
        if (c.deviceLine != nullptr)
        {
            EXPECT_LT(result.output.find(c.deviceLine), result.output.find(c.tagsLine));
        }
    }
}
}
