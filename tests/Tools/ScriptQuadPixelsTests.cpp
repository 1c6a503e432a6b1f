#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/TestSupport/PixelScenes.h"

// A script's mesh, texture and material, seen by the camera: the demo's QuadBuilder builds a
// quad, paints a 2 x 2 texture and tints its renderer's material, and one frame is read back.
namespace scriptquadpixels
{
using namespace pixelscenes;

// The orthographic camera of the shared pieces (the view spans -2..2, 16 pixels a unit) and a
// script quad scaled by 2, so its four texels cover the pixels 16..48 on both axes.
std::string ScriptQuadScene()
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-TintedTexture.shader";
    return R"({"objects": [)" + WhiteMaterialAndOrthographicCamera() + R"(
        {"pathID": 13, "class": "Shader", "fields": {"m_Name": "Tinted Texture", "m_Script": {"file": ")" + shader + R"("}}},
        {"pathID": 14, "class": "Material", "fields": {"m_Name": "Paint", "m_Shader": )" + Reference(13) + R"(}},
        {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "Script Quad", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(21) + R"(}, {"first": 33, "second": )" + Reference(22) + R"(}, {"first": 23, "second": )" + Reference(23) +
           R"(}, {"first": 114, "second": )" + Reference(25) + R"(}]}},
        {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": )" + Reference(20) +
           R"(, "m_LocalScale": {"x": 2, "y": 2, "z": 2}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 22, "class": "MeshFilter", "fields": {"m_GameObject": )" + Reference(20) + R"(}},
        {"pathID": 23, "class": "MeshRenderer", "fields": {"m_GameObject": )" + Reference(20) + R"(, "m_Enabled": true, "m_Materials": [)" +
           Reference(14) + R"(]}},
        {"pathID": 24, "class": "MonoScript", "fields": {"m_Name": "QuadBuilder", "m_ClassName": "QuadBuilder", "m_Namespace": "Demo", "m_AssemblyName": "DemoScripts.dll"}},
        {"pathID": 25, "class": "MonoBehaviour", "fields": {"m_GameObject": )" + Reference(20) + R"(, "m_Enabled": 1, "m_Script": )" +
           Reference(24) + R"(, "tint": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}}}]})";
}

bool NearlyEqual(const Rgb& seen, const Rgb& expected)
{
    // Bilinear sampling half a pixel off a texel's centre mixes in a few percent of its neighbour.
    constexpr int kTolerance = 20;
    for (size_t i = 0; i < seen.size(); ++i)
        if (std::abs(seen[i] - expected[i]) > kTolerance)
            return false;
    return true;
}

using ScriptQuadPixelsTest = PixelSceneTest;

TEST_F(ScriptQuadPixelsTest, TheScriptBuiltQuadShowsItsFourTexelsTintedByTheMaterialsColour)
{
    Replace("level0", ScriptQuadScene());
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    struct Texel
    {
        int x, y;
        Rgb expected;
        const char* name;
    };
    // White, red, grey and black texels, rows from the bottom, each times the tint (1, 0.5, 0.25).
    const Texel texels[] = {
        { 24, 24, { 255, 128, 64 }, "white" },
        { 40, 24, { 255, 0, 0 }, "red" },
        { 24, 40, { 128, 64, 32 }, "grey" },
        { 40, 40, { 0, 0, 0 }, "black" },
    };
    for (const Texel& texel : texels)
        EXPECT_TRUE(NearlyEqual(frame.At(texel.x, texel.y), texel.expected))
            << texel.name << " texel reads " << frame.At(texel.x, texel.y)[0] << ", " << frame.At(texel.x, texel.y)[1] << ", " << frame.At(texel.x, texel.y)[2];
    EXPECT_EQ(frame.At(8, 24), (Rgb { 0, 0, 0 })) << "the background left of the quad";
    EXPECT_EQ(frame.At(24, 56), (Rgb { 0, 0, 0 })) << "the background above the quad";
}
}
