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

// The demo scene drawn by the Metal device (behind the recording client) is the OpenGL ES
// device's picture, byte for byte: every shader has its Metal programs, and render textures are
// flipped so that both read the same way.
TEST_F(MetalPlayerTest, TheDemoSceneUnderMetalIsTheOpenGLESPicture)
{
    TemporaryFolder glesHome;
    const ProcessResult gles = RunWithScreenshot(glesHome);
    ASSERT_EQ(gles.exitCode, 0) << gles.output;
    ListMetalFirst();
    TemporaryFolder metalHome;
    const ProcessResult metal = RunWithScreenshot(metalHome);
    ASSERT_EQ(metal.exitCode, 0) << metal.output;
    EXPECT_EQ(metal.output.find("Shader Unsupported"), std::string::npos) << metal.output;
    EXPECT_EQ(metal.output.find("needs to have at least 1 passes"), std::string::npos) << metal.output;

    const RgbImage expected = ReadPng(glesHome.Path() + "/Documents/scene.png");
    const RgbImage actual = ReadPng(metalHome.Path() + "/Documents/scene.png");
    ASSERT_GT(expected.width, 0);
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    size_t differing = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        differing += actual.pixels[i] != expected.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}
}
