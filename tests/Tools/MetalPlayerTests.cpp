#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
constexpr const char* kOpenGLESFirstApis = "\"m_GraphicsAPIs\": [11, 8]";
constexpr const char* kMetalFirstApis = "\"m_GraphicsAPIs\": [16, 11, 8]";

class MetalPlayerTest : public AlteredDemoBundleTest
{
protected:
    // The demo's global managers with Metal listed first in the build settings.
    void ListMetalFirst()
    {
        std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/globalgamemanagers.json");
        std::string description((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t at = description.find(kOpenGLESFirstApis);
        ASSERT_NE(at, std::string::npos);
        description.replace(at, std::string(kOpenGLESFirstApis).size(), kMetalFirstApis);
        Replace("globalgamemanagers", description);
    }

    ProcessResult RunWithScreenshot(const TemporaryFolder& home)
    {
        return RunPlayer("--frames 21 --screenshot 20:scene.png --bundle '" + bundle.Path() + "'", home.Path());
    }
};

// Under Metal (behind the recording client) every shader of the demo has its programs: no pass is
// dropped, and the second camera's view in the top-right corner shows the teal cube as under
// OpenGL ES.
TEST_F(MetalPlayerTest, TheDemoSceneUnderMetalDrawsWithEveryShader)
{
    TemporaryFolder glesHome;
    const ProcessResult gles = RunWithScreenshot(glesHome);
    ASSERT_EQ(gles.exitCode, 0) << gles.output;
    ListMetalFirst();
    TemporaryFolder metalHome;
    const ProcessResult metal = RunWithScreenshot(metalHome);
    ASSERT_EQ(metal.exitCode, 0) << metal.output;
    ASSERT_NE(metal.output.find("Initializing Metal device caps"), std::string::npos) << metal.output;
    for (const char* failure : { "Shader Unsupported", "needs to have at least 1 passes", "Metal: Error", "Compilation failed" })
        EXPECT_EQ(metal.output.find(failure), std::string::npos) << failure << "\n" << metal.output;

    const RgbImage expected = ReadPng(glesHome.Path() + "/Documents/scene.png");
    const RgbImage actual = ReadPng(metalHome.Path() + "/Documents/scene.png");
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    auto teal = [](const uint8_t* p) { return p[0] < 30 && p[1] > 130 && p[2] > 130; };
    const int cornerX = expected.width * 3 / 4;
    const int cornerY = expected.height / 4;
    const int expectedTeal = CountPixels(expected, cornerX, expected.width, 0, cornerY, teal);
    ASSERT_GT(expectedTeal, 1000);
    EXPECT_GT(CountPixels(actual, cornerX, actual.width, 0, cornerY, teal), expectedTeal / 2);
}
}
