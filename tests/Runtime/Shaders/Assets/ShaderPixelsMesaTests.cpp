/*
 * Draws with shaders loaded from text on a real OpenGL ES device and compares the pixel at the
 * centre of the viewport. CreateDevice sets up the device with identity matrices, MakeShader and
 * MakeMaterial supply what is drawn, and DrawOverWhite clears, applies the first pass and reads
 * the pixel back. One test checks alpha blending, the other that a text which fails to parse is
 * drawn with the error shader.
 */
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "TestSupport/ScreenQuadPixel.h"

namespace assettest
{
namespace
{
// One GLSL ES text serving both stages, as the OpenGL ES device links them.
constexpr const char* kColorProgram = "\"#version 300 es\n"
                                      "#ifdef VERTEX\n"
                                      "in highp vec4 _glesVertex;\n"
                                      "void main() { gl_Position = _glesVertex; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "uniform lowp vec4 _Color;\n"
                                      "out lowp vec4 fragColor;\n"
                                      "void main() { fragColor = _Color; }\n"
                                      "#endif\n\"";

std::string TransparentColorText()
{
    // The same sub-program goes into both program blocks below, giving each stage the single
    // variant that the first test counts.
    const std::string program = std::string("SubProgram \"gles3 \" { Bind \"vertex\" Vertex ") + kColorProgram + " }";
    return ShaderText("Test/Transparent Color",
                      "Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n"
                      "SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
                      " Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off\n"
                      "  Program \"vp\" { " + program + " }\n"
                      "  Program \"fp\" { " + program + " } } }");
}

std::string ReadErrorShaderText()
{
    // A file that can't be opened gives an empty text without any failure at this point.
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Internal-ErrorShader.shader");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
}

// Shader texts loaded through the asset and drawn by the OpenGL ES device on Mesa.
class ShaderPixelsMesaTest : public AssetTest
{
protected:
    using Rgb = std::array<int, 3>;

    GfxDevice* CreateDevice() override
    {
        // The capabilities are shared state, reset before Init so that values set for an earlier
        // device do not carry over.
        GetDeviceCapabilities().Reset();
        auto* gles = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        EXPECT_TRUE(gles->Init(kGlContextLevelES30));
        // With identity matrices the quad's corners are already clip-space positions, and -1 to 1
        // covers the viewport.
        gles->SetWorldMatrix(Matrix4x4f::Identity());
        gles->SetViewMatrix(Matrix4x4f::Identity());
        gles->SetProjectionMatrix(Matrix4x4f::Identity());
        device = gles;
        return gles;
    }

    // Draws a quad over the whole viewport on white with the material's first pass; the colour at
    // the centre.
    Rgb DrawOverWhite(Material& material)
    {
        device->BeginFrame();
        // The clear must come before the draw, because blending reads the white it leaves behind.
        device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(1, 1, 1, 1), 1, 0);
        EXPECT_NE(nullptr, material.ApplyPass(0, context));
        // Wound clockwise, the engine's front faces, so culling back faces keeps the quad.
        const float corners[18] = { -1, -1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0, -1, 1, 0, 1, 1, 0 };
        return DrawScreenQuadAndReadPixel(*device, corners);
    }
    // One step of tolerance per channel covers rounding: half of 255 is 127.5, which may be stored
    // as 127 or 128.
    static void ExpectNear(const Rgb& expected, const Rgb& actual)
    {
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], 1) << "channel " << i;
    }

    GfxDevice* device = nullptr;
    ShaderPassContext context;
};

TEST_F(ShaderPixelsMesaTest, ATransparentColourShaderBlendsHalfRedOverWhite)
{
    Shader* shader = MakeShader(TransparentColorText());
    ASSERT_TRUE(shader->IsSupported());
    // The Transparent queue tag in the text becomes the number 3000.
    EXPECT_EQ(3000, shader->GetParsedForm()->GetRenderQueue(0));
    const Pass& pass = PassOf(*shader);
    for (int stage : { kProgramStageVertex, kProgramStageFragment })
    {
        ASSERT_NE(nullptr, pass.state.programs[stage]) << stage;
        EXPECT_EQ(1u, pass.state.programs[stage]->GetVariantCount()) << stage;
    }
    Material* material = MakeMaterial(shader);
    material->SetColor(Id("_Color"), ColorRGBAf(1, 0, 0, 0.5f));
    // Source alpha is 0.5, so red is 1 * 0.5 + 1 * 0.5 = 1, while green and blue are 0 * 0.5 + 1 *
    // 0.5 = 0.5.
    ExpectNear({ 255, 127, 127 }, DrawOverWhite(*material));
}

TEST_F(ShaderPixelsMesaTest, AnUnparsableTextDrawsWithTheMagentaErrorShader)
{
    // Installed before the broken text is loaded, so that the shared error form exists when the
    // parse fails.
    InstallErrorShader(ReadErrorShaderText());
    ASSERT_NE(nullptr, Shader::GetSharedErrorForm());
    Shader* broken = MakeShader("Shader \"Test/Broken\" { SubShader { Pass { Blend Nowhere } }");
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(WasPrinted("Unsupported: 'Test/Broken' - Setting to default shader.\n"));
    Material* material = MakeMaterial(broken);
    // The background is white, so a green channel of 0 shows that the quad was really drawn over
    // it.
    ExpectNear({ 255, 0, 255 }, DrawOverWhite(*material));
}
}
