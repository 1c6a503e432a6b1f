#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

namespace forwardpixels
{
using namespace renderloopscenes;

constexpr int kFrameSize = 64;
constexpr int kSolidShader = 11;
constexpr int kTransparentShader = 12;

// Left: an opaque blue quad (queue 2000) half covered by a nearer yellow one of alpha 0.5 (queue
// 3000). Right: a red quad of alpha 0.5 at queue 2500 in front of a green one at 2501, both
// blending without depth writes, so the frame shows which one was drawn first. Above the centre:
// a white quad whose renderer only casts shadows.
std::string StageScene(int renderingPath)
{
    const std::string fixtures = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/";
    const std::string solid = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader";
    return R"({"objects": [)" + QuadMesh() + "," + ShaderObject(kSolidShader, "Solid Colour", solid) + "," +
           ShaderObject(kTransparentShader, "Transparent Colour", fixtures + "TransparentColour.shader") + "," +
           MaterialObject(13, kSolidShader, R"({"r": 0, "g": 0, "b": 1, "a": 1})") + "," +
           MaterialObject(14, kTransparentShader, R"({"r": 1, "g": 1, "b": 0, "a": 0.5})") + "," +
           MaterialObject(15, kTransparentShader, R"({"r": 1, "g": 0, "b": 0, "a": 0.5})", 2500) + "," +
           MaterialObject(16, kTransparentShader, R"({"r": 0, "g": 1, "b": 0, "a": 0.5})", 2501) + "," +
           MaterialObject(17, kSolidShader, R"({"r": 1, "g": 1, "b": 1, "a": 1})") + "," + CameraObjects(renderingPath) + "," +
           QuadObject(20, "Opaque", R"({"x": -0.5, "y": 0, "z": 0})", 13) + "," +
           QuadObject(30, "Transparent", R"({"x": -0.375, "y": 0, "z": -1})", 14) + "," +
           QuadObject(40, "Queue 2500", R"({"x": 0.5, "y": 0, "z": -1})", 15) + "," +
           QuadObject(50, "Queue 2501", R"({"x": 0.5, "y": 0, "z": 0})", 16) + "," +
           QuadObject(60, "Shadows Only", R"({"x": 0, "y": 0.6, "z": 0})", 17, 0.25f, R"(, "m_CastShadows": 3)") + "]}";
}

// Two quads of a shader with a dark blue base pass and an additive pass of the light's colour, and
// a green point light of range 0.6 in front of the left one: only the left quad is in its reach.
std::string LitScene()
{
    const std::string lit = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/ForwardLitColour.shader";
    return R"({"objects": [)" + QuadMesh() + "," + ShaderObject(kSolidShader, "Forward Lit Colour", lit) + "," +
           MaterialObject(13, kSolidShader, R"({"r": 0, "g": 0, "b": 0.2, "a": 1})") + "," + CameraObjects(1) + "," +
           QuadObject(20, "Lit", R"({"x": -0.5, "y": 0, "z": 0})", 13) + "," +
           QuadObject(30, "Unlit", R"({"x": 0.5, "y": 0, "z": 0})", 13) + R"(,
        {"pathID": 60, "class": "GameObject", "fields": {"m_Name": "Point Light", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(61) + R"(}, {"first": 108, "second": )" + Reference(62) + R"(}]}},
        {"pathID": 61, "class": "Transform", "fields": {"m_GameObject": )" + Reference(60) +
           R"(, "m_LocalPosition": {"x": -0.5, "y": 0, "z": -0.25}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 62, "class": "Light", "fields": {"m_GameObject": )" + Reference(60) +
           R"(, "m_Enabled": 1, "m_Type": 2, "m_Color": {"r": 0, "g": 1, "b": 0, "a": 1}, "m_Intensity": 1, "m_Range": 0.6}}]})";
}

// A lightmap of two texels stored at half range (double-LDR encoding, decoded by 2 in gamma space).
constexpr int kLightmapTexels[2][3] = {{64, 128, 32}, {100, 50, 200}};
constexpr float kDoubleLDRScale = 2.0f;
constexpr float kAlbedo[3] = {1.0f, 0.5f, 0.25f};

// Seen in perspective. Left: a quad baked into the lightmap, its left half over texel 0 and its right
// half over texel 1; right: the same material without a lightmap, drawn in its plain colour. An
// orthographic camera would draw the prepass forward. The fixture's shader
// multiplies its colour by the decoded lightmap texel in the passes the rendering path draws.
std::string LightmappedScene(int renderingPath, const char* shaderFixture)
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/" + shaderFixture;
    std::string texels;
    for (const auto& texel : kLightmapTexels)
        texels += (texels.empty() ? "" : ", ") + std::to_string(texel[0]) + ", " + std::to_string(texel[1]) + ", " +
                  std::to_string(texel[2]) + ", 255";
    return R"({"objects": [)" + QuadMesh() + "," + ShaderObject(kSolidShader, "Lightmapped Colour", shader) + "," +
           MaterialObject(13, kSolidShader, R"({"r": 1, "g": 0.5, "b": 0.25, "a": 1})") + "," + CameraObjects(renderingPath, false) + "," +
           QuadObject(20, "Lightmapped", R"({"x": -0.5, "y": 0, "z": 0})", 13, 0.4f,
                      R"(, "m_LightmapIndex": 0, "m_LightmapTilingOffset": {"x": 1, "y": 1, "z": 0, "w": 0})") + "," +
           QuadObject(30, "Not Lightmapped", R"({"x": 0.5, "y": 0, "z": 0})", 13, 0.4f) + R"(,
        {"pathID": 80, "class": "Texture2D", "fields": {"m_Name": "Lightmap-0", "m_Width": 2, "m_Height": 1, "m_CompleteImageSize": 8,
         "m_TextureFormat": 4, "m_MipCount": 1, "m_ImageCount": 1, "m_TextureDimension": 2, "m_LightmapFormat": 1,
         "m_TextureSettings": {"m_FilterMode": 0, "m_Aniso": 1, "m_MipBias": 0, "m_WrapMode": 1}, "image data": [)" + texels + R"(]}},
        {"pathID": 90, "class": "LightmapSettings", "fields": {"m_LightmapsMode": 0,
         "m_Lightmaps": [{"m_Lightmap": )" + Reference(80) + R"(, "m_IndirectLightmap": )" + Reference(0) + "}]}}]}";
}

void ExpectNear(const Rgb& actual, const Rgb& expected, const char* what)
{
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(actual[channel], expected[channel], 1) << what << ", channel " << channel;
}

using ForwardPixelsTest = PixelSceneTest;

TEST_F(ForwardPixelsTest, TransparentObjectsBlendOverOpaqueOnesAndQueue2500IsOpaque)
{
    Replace("level0", StageScene(1));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    ASSERT_EQ(frame.height, kFrameSize);
    // Pixel x = (world x + 1) * 32. Alpha 0.5 over a channel v: 0.5 * source + 0.5 * v, in steps of 1 / 255.
    ExpectNear(frame.At(9, 32), {0, 0, 255}, "opaque alone");
    ExpectNear(frame.At(17, 32), {128, 128, 128}, "yellow at alpha 0.5 over blue");
    ExpectNear(frame.At(26, 32), {128, 128, 0}, "yellow at alpha 0.5 over black");
    // Queue 2500 draws with the opaque objects, before 2501: red first, then green over it.
    ExpectNear(frame.At(48, 32), {64, 128, 0}, "green at 2501 over red at 2500");
    EXPECT_EQ(frame.At(32, 51), (Rgb{0, 0, 0})) << "a shadows-only renderer draws nothing";
}

TEST_F(ForwardPixelsTest, TheVertexLitPathDrawsNothingWithoutAVertexLitSubShader)
{
    Replace("level0", StageScene(0));
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    for (const auto& [x, y] : {std::pair{9, 32}, {17, 32}, {48, 32}})
        EXPECT_EQ(frame.At(x, y), (Rgb{0, 0, 0})) << x << ", " << y;
}

TEST_F(ForwardPixelsTest, APointLightAddsItsPassOnlyToTheObjectItReaches)
{
    Replace("level0", LitScene());
    const Frame frame = RenderOneFrame();
    ASSERT_EQ(frame.width, kFrameSize);
    ExpectNear(frame.At(16, 32), {0, 255, 51}, "the base pass plus the light's additive pass");
    ExpectNear(frame.At(48, 32), {0, 0, 51}, "the base pass alone");
}

// The pixel column of world x on the plane z = 0, seen by the perspective camera 5 units away.
int PerspectivePixelX(float worldX)
{
    const float halfWidth = 5.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    return int(std::lround(kFrameSize / 2 + worldX / halfWidth * (kFrameSize / 2)));
}

TEST_F(ForwardPixelsTest, ALightmappedQuadShowsItsDecodedLightmapTexelTimesItsAlbedo)
{
    // The prepass draws its final pass without lights, over a white light buffer.
    for (const auto& [renderingPath, fixture] : {std::pair{1, "LightmappedColour.shader"}, {2, "PrePassLightmappedColour.shader"}})
    {
        SCOPED_TRACE(fixture);
        Replace("level0", LightmappedScene(renderingPath, fixture));
        const Frame frame = RenderOneFrame();
        ASSERT_EQ(frame.width, kFrameSize);
        // The quad spans world x -0.9 .. -0.1; its halves are centred at -0.7 and -0.3.
        for (const auto& [x, texel] : {std::pair{-0.7f, 0}, {-0.3f, 1}})
        {
            Rgb expected{};
            for (int channel = 0; channel < 3; ++channel)
                expected[channel] = int(std::lround(std::min(255.0f, kDoubleLDRScale * float(kLightmapTexels[texel][channel]) * kAlbedo[channel])));
            ExpectNear(frame.At(PerspectivePixelX(x), 32), expected, texel == 0 ? "lightmap texel 0" : "lightmap texel 1");
        }
        ExpectNear(frame.At(PerspectivePixelX(0.5f), 32), {255, 128, 64}, "the albedo alone without a lightmap");
    }
}
}
