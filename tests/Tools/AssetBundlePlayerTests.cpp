#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"

// The demo's bundle script loads the LZMA-streamed bundle built beside the demo's data, through the
// script AssetBundle class, the loading queue and the archive converter, and reads its assets.
TEST(AssetBundlePlayerTest, TheDemoScriptLoadsReadsAndUnloadsTheDemoBundle)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 10");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("BundleDemo: loaded demo.bundle, greeting 'Hello from an asset bundle', 2 text assets, main asset 'greeting'\n"),
              std::string::npos)
        << result.output;
    for (const char* failure : { "did not load", "is not a valid AssetBundle", "Failed to decompress data for the AssetBundle" })
        EXPECT_EQ(result.output.find(failure), std::string::npos) << failure;
}
