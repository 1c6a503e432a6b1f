#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/Runtime/RenderLoops/Fixtures/PassShaders.h"
#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

// The textures a camera renders besides its image, seen through a last full-screen pass that shows
// the texture as colour. The orthographic camera of size 1 at 64 x 64 puts a point (x, y) at pixel
// (32 + 32x, 32 + 32y); the test quads of half-size 0.25 sit at (+-0.5, +-0.5).
namespace cameradepthtextures
{
using namespace renderloopscenes;
using namespace passshaders;

constexpr int kQuadShader = 11;
constexpr int kDisplayShader = 50;
constexpr int kDisplayMaterial = 51;

const char* const kWhite = R"({"r": 1, "g": 1, "b": 1, "a": 1})";

std::string DemoShaderText(const char* file)
{
    std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class CameraDepthTexturesTest : public PixelSceneTest
{
protected:
    // A shader file written into the bundle and its Shader object.
    std::string ShaderFile(int pathID, const std::string& name, const std::string& text)
    {
        const std::string path = bundle.Path() + "/" + name + ".shader";
        std::ofstream(path) << text;
        return ShaderObject(pathID, name.c_str(), path);
    }

    // The demo's built-in resources again, with the built-in shader file's text replaced (relative
    // file names made absolute, as the description is rebuilt outside the demo's folder).
    void ReplaceBuiltinShader(const std::string& file, const std::string& text)
    {
        std::ofstream(bundle.Path() + "/" + file) << text;
        const std::string demo = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/";
        std::ifstream in(demo + "quorl default resources.json");
        std::stringstream read;
        read << in.rdbuf();
        std::string resources = read.str();
        const std::string key = R"("file": ")";
        for (size_t at = resources.find(key); at != std::string::npos; at = resources.find(key, at + 1))
        {
            const size_t name = at + key.size();
            if (resources[name] == '/')
                continue;
            const bool replaced = resources.compare(name, file.size() + 1, file + "\"") == 0;
            resources.insert(name, replaced ? bundle.Path() + "/" : demo);
        }
        Replace("quorl default resources", resources);
    }

    // The camera on the rendering path asking for the depth textures of the mode through the demo
    // script that sets it.
    static std::string CameraWithDepthMode(int mode, int renderingPath, bool orthographic)
    {
        const std::string camera = Replaced(CameraObjects(renderingPath, orthographic), R"({"first": 20, "second": )" + Reference(3) + "}]",
                                            R"({"first": 20, "second": )" + Reference(3) + R"(}, {"first": 114, "second": )" + Reference(5) + "}]");
        return camera + R"(, {"pathID": 4, "class": "MonoScript", "fields": {"m_Name": "CameraDepthModes", "m_ClassName": "CameraDepthModes",
                               "m_Namespace": "Demo", "m_AssemblyName": "DemoScripts.dll"}},
            {"pathID": 5, "class": "MonoBehaviour", "fields": {"m_GameObject": )" +
               Reference(1) + R"(, "m_Enabled": 1, "m_Script": )" + Reference(4) + R"(, "mode": )" + std::to_string(mode) + "}}";
    }

    // The scene's objects (each followed by a comma) under the camera, with a full-screen quad
    // showing the texture through the colour expression drawn last. The deferred paths draw
    // perspective cameras only.
    void RenderScene(int mode, const std::string& objects, const std::string& texture, const std::string& colourOfTexel, int renderingPath = 1,
                     bool orthographic = true)
    {
        const std::string display =
            ShaderFile(kDisplayShader, "Show Texture", ColourShaderText("Test/Show Texture", R"("Queue" = "Overlay")", {ShowScreenTexture(texture, colourOfTexel)}));
        Replace("level0", R"({"objects": [)" + QuadMesh() + "," + objects + display + "," + MaterialObject(kDisplayMaterial, kDisplayShader, kWhite) +
                              "," + QuadObject(60, "Display", R"({"x": 0, "y": 0, "z": -1})", kDisplayMaterial, 3.0f) + "," +
                              CameraWithDepthMode(mode, renderingPath, orthographic) + "]}");
        frame = RenderOneFrame();
        ASSERT_EQ(frame.width, 64);
    }

    Frame frame;
};

TEST_F(CameraDepthTexturesTest, TheDepthTextureHoldsOpaqueCastersOnly)
{
    // Drawn: a caster of the opaque queue, and a transparent caster whose material puts it at
    // 2000. Missing: the caster whose material says 2501, and an opaque shader without a caster.
    const std::string transparentCaster = Replaced(DemoShaderText("Demo-ShadowedColor.shader"), R"(Tags { "RenderType" = "Opaque" })",
                                                   R"(Tags { "RenderType" = "Opaque" "Queue" = "Transparent" })");
    const std::string objects =
        ShaderObject(kQuadShader, "Shadowed", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-ShadowedColor.shader") + "," +
        ShaderFile(12, "Transparent Caster", transparentCaster) + "," +
        ShaderObject(13, "Solid", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader") + "," +
        MaterialObject(14, kQuadShader, kWhite) + "," + MaterialObject(15, kQuadShader, kWhite, 2501) + "," + MaterialObject(16, 12, kWhite, 2000) +
        "," + MaterialObject(17, 13, kWhite) + "," + QuadObject(20, "Caster", R"({"x": -0.5, "y": 0.5, "z": 0})", 14) + "," +
        QuadObject(24, "Queue 2501", R"({"x": 0.5, "y": 0.5, "z": 0})", 15) + "," +
        QuadObject(28, "Transparent At 2000", R"({"x": 0.5, "y": -0.5, "z": 0})", 16) + "," +
        QuadObject(32, "No Caster", R"({"x": -0.5, "y": -0.5, "z": 0})", 17) + ",";
    RenderScene(1, objects, "_CameraDepthTexture", "TEXEL.r < 0.999 ? vec4(1.0) : vec4(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(frame.At(16, 48), (Rgb{255, 255, 255})) << "the opaque caster";
    EXPECT_EQ(frame.At(48, 16), (Rgb{255, 255, 255})) << "the transparent caster at queue 2000";
    EXPECT_EQ(frame.At(48, 48), (Rgb{0, 0, 0})) << "the caster at queue 2501";
    EXPECT_EQ(frame.At(16, 16), (Rgb{0, 0, 0})) << "the shader without a caster pass";
    EXPECT_EQ(frame.At(32, 32), (Rgb{0, 0, 0})) << "nothing there";
}

TEST_F(CameraDepthTexturesTest, TheDepthNormalsTextureHoldsObjectsWhoseRenderTypeTheShaderReplaces)
{
    // The demo's depth-normals shader replaces "RenderType" "Opaque": a quad facing the camera
    // writes the normal (0, 0) as 0.5 and a depth near 0; a shader without the tag is left out,
    // keeping the clear colour (0.5, 0.5, 1).
    const std::string untagged = Replaced(DemoShaderText("Demo-SolidColor.shader"), R"(Tags { "RenderType" = "Opaque" })", "");
    const std::string objects =
        ShaderObject(kQuadShader, "Solid", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader") + "," +
        ShaderFile(12, "Untagged", untagged) + "," + MaterialObject(14, kQuadShader, kWhite) + "," + MaterialObject(15, 12, kWhite) + "," +
        QuadObject(20, "Opaque", R"({"x": -0.5, "y": 0.5, "z": 0})", 14) + "," + QuadObject(24, "Untagged", R"({"x": 0.5, "y": 0.5, "z": 0})", 15) + ",";
    RenderScene(2, objects, "_CameraDepthNormalsTexture", "vec4(TEXEL.rgb, 1.0)");
    const Rgb opaque = frame.At(16, 48);
    ExpectNearRgb({opaque[0], opaque[1], 0}, {128, 128, 0}, "the opaque quad's normal");
    EXPECT_LT(opaque[2], 8) << "the opaque quad's depth, near the camera";
    ExpectNearRgb(frame.At(48, 48), {128, 128, 255}, "the untagged quad");
    ExpectNearRgb(frame.At(32, 16), {128, 128, 255}, "nothing there");
}

TEST_F(CameraDepthTexturesTest, OnTheLightPrepassTheCombinedDepthNormalsGainTheObjectsDrawnForward)
{
    // The prepass quad reaches the depth-normals through the built-in combine pass (its normals
    // buffer and the camera depth); the quad whose shader has no prepass pass is drawn forward and
    // added afterwards by the replacement pass. Both face the camera near it: normal (0, 0) as 0.5
    // and a depth near 0. Where nothing is drawn the combine keeps (0.5, 0.5, 1). In perspective
    // the quads of half-size 0.8 at (+-1.2, 1.2) are centred on pixels (19, 45) and (45, 45).
    constexpr int kLightPrepass = 2;
    const std::string fixtures = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/";
    const std::string objects =
        ShaderObject(kQuadShader, "PrePass Colour", fixtures + "PrePassColour.shader") + "," +
        ShaderObject(12, "Solid", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader") + "," +
        MaterialObject(14, kQuadShader, kWhite) + "," + MaterialObject(15, 12, kWhite) + "," +
        QuadObject(20, "Prepass", R"({"x": -1.2, "y": 1.2, "z": 0})", 14, 0.8f) + "," +
        QuadObject(24, "Forward", R"({"x": 1.2, "y": 1.2, "z": 0})", 15, 0.8f) + ",";
    RenderScene(2, objects, "_CameraDepthNormalsTexture", "vec4(TEXEL.rgb, 1.0)", kLightPrepass, false);
    for (const auto& [x, y, what] : {std::tuple{19, 45, "the prepass quad, combined"}, std::tuple{45, 45, "the forward quad, replaced"}})
    {
        const Rgb texel = frame.At(x, y);
        ExpectNearRgb({texel[0], texel[1], 0}, {128, 128, 0}, what);
        EXPECT_LT(texel[2], 8) << what;
    }
    ExpectNearRgb(frame.At(32, 10), {128, 128, 255}, "nothing there");
}

TEST_F(CameraDepthTexturesTest, OnTheLightPrepassTransparentObjectsJoinTheDepthNormalsAfterTheTransparentStage)
{
    // A quad of an "Opaque" render type in the transparent queue is added to the depth-normals only
    // after the camera's transparent stage, so a second camera (layer 9 only, depth cleared) shows
    // the texture. Both quads face the camera near it: normal (0, 0) as 0.5 and a depth near 0.
    constexpr int kLightPrepass = 2;
    constexpr int kDisplayLayer = 9;
    const std::string fixtures = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/";
    const std::string transparent = Replaced(DemoShaderText("Demo-SolidColor.shader"), R"(Tags { "RenderType" = "Opaque" })",
                                             R"(Tags { "RenderType" = "Opaque" "Queue" = "Transparent" })");
    const std::string display = ShaderFile(kDisplayShader, "Show Texture",
                                           ColourShaderText("Test/Show Texture", "", {ShowScreenTexture("_CameraDepthNormalsTexture", "vec4(TEXEL.rgb, 1.0)")}));
    std::string sceneCamera = CameraWithDepthMode(2, kLightPrepass, false);
    const std::string path = R"("m_RenderingPath": )";
    sceneCamera.insert(sceneCamera.find(path), R"("m_CullingMask": {"m_Bits": )" + std::to_string(~(1u << kDisplayLayer)) + "}, ");
    const std::string displayCamera = R"({"pathID": 70, "class": "GameObject", "fields": {"m_Name": "Display Camera", "m_IsActive": true,
            "m_Component": [{"first": 4, "second": )" + Reference(71) + R"(}, {"first": 20, "second": )" + Reference(72) + R"(}]}},
        {"pathID": 71, "class": "Transform", "fields": {"m_GameObject": )" + Reference(70) +
                                      R"(, "m_LocalPosition": {"x": 0, "y": 0, "z": -5}, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 72, "class": "Camera", "fields": {"m_GameObject": )" + Reference(70) +
                                      R"(, "m_Enabled": 1, "m_ClearFlags": 3, "m_NormalizedViewPortRect": {"x": 0, "y": 0, "width": 1, "height": 1},
            "field of view": 60, "near clip plane": 0.3, "far clip plane": 1000, "m_Depth": 1, "m_CullingMask": {"m_Bits": )" +
                                      std::to_string(1u << kDisplayLayer) + "}}}";
    Replace("level0", R"({"objects": [)" + QuadMesh() + "," + ShaderObject(kQuadShader, "PrePass Colour", fixtures + "PrePassColour.shader") + "," +
                          ShaderFile(12, "Transparent Solid", transparent) + "," + MaterialObject(14, kQuadShader, kWhite) + "," +
                          MaterialObject(15, 12, kWhite) + "," + QuadObject(20, "Prepass", R"({"x": -1.2, "y": 1.2, "z": 0})", 14, 0.8f) + "," +
                          QuadObject(24, "Transparent", R"({"x": 1.2, "y": 1.2, "z": 0})", 15, 0.8f) + "," + display + "," +
                          MaterialObject(kDisplayMaterial, kDisplayShader, kWhite) + "," +
                          OnLayer(QuadObject(60, "Display", R"({"x": 0, "y": 0, "z": -1})", kDisplayMaterial, 3.0f), kDisplayLayer) + "," +
                          sceneCamera + "," + displayCamera + "]}");
    frame = RenderOneFrame();
    ASSERT_EQ(frame.width, 64);
    for (const auto& [x, y, what] : {std::tuple{19, 45, "the prepass quad, combined"}, std::tuple{45, 45, "the transparent quad, replaced"}})
    {
        const Rgb texel = frame.At(x, y);
        ExpectNearRgb({texel[0], texel[1], 0}, {128, 128, 0}, what);
        EXPECT_LT(texel[2], 8) << what;
    }
    ExpectNearRgb(frame.At(32, 10), {128, 128, 255}, "nothing there");
}

TEST_F(CameraDepthTexturesTest, MotionVectorsDrawTheCameraMotionThenOpaqueObjectsWithTheirOwnPass)
{
    // The built-in motion shader is replaced by one writing marks: the camera's motion with its own
    // depth buffer (pass 2) gives (0, 0.75). A static quad without a motion pass of its own keeps
    // it; an opaque quad with its own "MotionVectors" pass is drawn with it even standing still
    // (red, "_HasLastPositionData" 0 in green); a transparent one with that pass never is.
    const ColourPass mark{"vec4(1.0, _HasLastPositionData, 0.0, 1.0)", "uniform highp float _HasLastPositionData;\n", "MotionVectors", ""};
    const std::string builtinMotion = ColourShaderText(
        "Hidden/Internal-MotionVectors", "",
        {{"vec4(0.25 + 0.5 * _HasLastPositionData, 0.5, 0.0, 1.0)", "uniform highp float _HasLastPositionData;\n", "MotionVectors", ""},
         {"vec4(0.0, 0.25, 0.0, 1.0)", "", "", "  ZTest Always ZWrite Off Cull Off\n"},
         {"vec4(0.0, 0.75, 0.0, 1.0)", "", "", "  ZTest Always ZWrite Off Cull Off\n"}});
    ReplaceBuiltinShader("Internal-MotionVectors.shader", builtinMotion);

    const ColourPass solid{"vec4(1.0)", "", "", ""};
    const std::string motionOn = R"(, "m_MotionVectors": 1)";
    const std::string objects =
        ShaderObject(kQuadShader, "Solid", std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader") + "," +
        ShaderFile(12, "Own Motion", ColourShaderText("Test/Own Motion", "", {solid, mark})) + "," +
        ShaderFile(13, "Transparent Motion", ColourShaderText("Test/Transparent Motion", R"("Queue" = "Transparent")", {solid, mark})) + "," +
        MaterialObject(14, kQuadShader, kWhite) + "," + MaterialObject(15, 12, kWhite) + "," + MaterialObject(16, 13, kWhite) + "," +
        QuadObject(20, "Static", R"({"x": -0.5, "y": 0.5, "z": 0})", 14, 0.25f, motionOn) + "," +
        QuadObject(24, "Own Pass", R"({"x": 0.5, "y": 0.5, "z": 0})", 15, 0.25f, motionOn) + "," +
        QuadObject(28, "Transparent Own Pass", R"({"x": 0.5, "y": -0.5, "z": 0})", 16, 0.25f, motionOn) + ",";
    RenderScene(5, objects, "_CameraMotionVectorsTexture", "vec4(TEXEL.rg, 0.0, 1.0)");
    ExpectNearRgb(frame.At(16, 48), {0, 191, 0}, "the static quad keeps the camera's motion");
    ExpectNearRgb(frame.At(48, 48), {255, 0, 0}, "the quad with its own pass");
    ExpectNearRgb(frame.At(48, 16), {0, 191, 0}, "the transparent quad");
    ExpectNearRgb(frame.At(16, 16), {0, 191, 0}, "nothing there");
}
}
