#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/Runtime/RenderLoops/Fixtures/PassShaders.h"
#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

// Grab passes in the player: a transparent full-screen quad grabs the picture drawn before it and
// shows it with red and blue swapped, so each pixel tells whether the grab saw the scene.
namespace grabpasspixels
{
using namespace renderloopscenes;
using namespace passshaders;

class GrabPassPixelsTest : public PixelSceneTest
{
protected:
    std::string ShaderFile(int pathID, const std::string& name, const std::string& text)
    {
        const std::string path = bundle.Path() + "/" + name + ".shader";
        std::ofstream(path) << text;
        return ShaderObject(pathID, name.c_str(), path);
    }

    // A transparent shader whose grab pass (named, or unnamed for an empty name) comes before the
    // pass showing the grabbed texel with red and blue swapped.
    static std::string SwappingGrabShader(const std::string& grabName)
    {
        const std::string texture = grabName.empty() ? "_GrabTexture" : grabName;
        std::string text = ColourShaderText("Test/Grab Swap", R"("Queue" = "Transparent")", {ShowScreenTexture(texture, "vec4(TEXEL.bgr, 1.0)")});
        const std::string grab = grabName.empty() ? " GrabPass { }\n" : " GrabPass { \"" + grabName + "\" }\n";
        return text.insert(text.find(" Pass {"), grab);
    }

    Frame RenderRedQuadUnderGrab(const std::string& grabName)
    {
        const std::string solid = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
        Replace("level0", R"({"objects": [)" + QuadMesh() + "," + ShaderObject(11, "Solid", solid) + "," +
                              ShaderFile(12, "Grab Swap", SwappingGrabShader(grabName)) + "," +
                              MaterialObject(13, 11, R"({"r": 1, "g": 0, "b": 0, "a": 1})") + "," +
                              MaterialObject(14, 12, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," +
                              QuadObject(20, "Red", R"({"x": -0.5, "y": 0, "z": 0})", 13) + "," +
                              QuadObject(30, "Grabber", R"({"x": 0, "y": 0, "z": -1})", 14, 1.0f) + "," + CameraObjects(1) + "]}");
        return RenderOneFrame();
    }
};

TEST_F(GrabPassPixelsTest, AnUnnamedGrabShowsThePictureDrawnBeforeIt)
{
    const Frame frame = RenderRedQuadUnderGrab("");
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.At(16, 32), (Rgb{0, 0, 255})) << "the red quad, grabbed and swapped";
    EXPECT_EQ(frame.At(48, 32), (Rgb{0, 0, 0})) << "the black background";
}

TEST_F(GrabPassPixelsTest, ANamedGrabPublishesItsTextureUnderItsName)
{
    const Frame frame = RenderRedQuadUnderGrab("_SceneBehind");
    ASSERT_EQ(frame.width, 64);
    EXPECT_EQ(frame.At(16, 32), (Rgb{0, 0, 255}));
    EXPECT_EQ(frame.At(48, 32), (Rgb{0, 0, 0}));
}
}
