#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
class DepthNormalsPlayerTest : public AlteredDemoBundleTest
{
protected:
    // The demo scene with the prepass view's depth-mode script switched off.
    void SwitchThePrepassViewsRequestOff()
    {
        std::string description = ReadDemoDescription("level0");
        const std::string on = R"("pathID": 1260, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 740}, "m_Enabled": 1)";
        const size_t at = description.find(on);
        ASSERT_NE(at, std::string::npos);
        description.replace(at + on.size() - 1, 1, "0");
        Replace("level0", description);
    }

    // The first frame, whose time step is fixed, and the player's output.
    RgbImage CaptureFirstFrame(std::string& output)
    {
        TemporaryFolder home;
        const std::string capture = home.Path() + "/frame.ppm";
        const ProcessResult result = RunPlayer("--frames 1 --capture '" + capture + "' --bundle '" + bundle.Path() + "'", home.Path());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        output = result.output;
        return ReadPpm(capture);
    }
};

// The light-prepass view asks for the depth-normals texture, made after its final pass. Making it
// changes nothing on screen: the shadow casters drawn later in the frame still get their depth
// bias, so the floor shows no self-shadowing stripes.
TEST_F(DepthNormalsPlayerTest, ThePrepassViewsDepthNormalsRequestLeavesTheFrameUnchanged)
{
    std::string output;
    const RgbImage withRequest = CaptureFirstFrame(output);
    EXPECT_NE(output.find("CameraDepthModes: Prepass View renders depth textures 2"), std::string::npos) << output;
    SwitchThePrepassViewsRequestOff();
    const RgbImage withoutRequest = CaptureFirstFrame(output);
    EXPECT_EQ(output.find("CameraDepthModes: Prepass View"), std::string::npos) << output;
    ASSERT_GT(withRequest.width, 0);
    ASSERT_EQ(withRequest.pixels.size(), withoutRequest.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < withRequest.pixels.size(); ++i)
        differing += withRequest.pixels[i] != withoutRequest.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}
}
