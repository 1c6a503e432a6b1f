#include <gtest/gtest.h>

#include <string>

#include "Runtime/Image/RenderTextureFormat.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "tests/Runtime/RenderLoops/Fixtures/CommandBufferWriter.h"
#include "tests/Runtime/RenderLoops/Fixtures/MesaTarget.h"
#include "tests/Runtime/RenderLoops/Fixtures/ScreenTriangleShader.h"
#include "tests/TestSupport/ConsoleCapture.h"

// A shadow map cleared to depth 0.25, read by a screen-covering triangle through a plain sampler
// (the raw depth as red) or a comparing one (full red where the reference "_Reference" is at most
// the stored depth).
namespace shadowsamplingmode
{
constexpr float kStoredDepth = 0.25f;

class ShadowSamplingModeMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
        shadowMap = mesa.Make<RenderTexture>();
        shadowMap->SetWidth(8);
        shadowMap->SetHeight(8);
        shadowMap->SetColorFormat(kRTFormatShadowMap);
        shadowMap->SetDepthFormat(kDepthFormat24);
        ASSERT_TRUE(RenderTexture::SetActive(shadowMap));
        GetMainGfxDevice().Clear(kGfxClearDepth, ColorRGBAf(0, 0, 0, 0), kStoredDepth, 0);
        ASSERT_NE(MakeActiveBlackTarget(mesa, 8), nullptr);
    }
    void TearDown() override
    {
        if (mesa.Available())
            RenderTexture::SetActive(nullptr);
        ForgetOnceMessages();
    }

    Material* Probe(const char* samplerType, const char* lookup, float reference)
    {
        const std::string declarations = std::string("uniform highp ") + samplerType + " _ShadowMap;\nuniform highp float _Reference;\n";
        const std::string colour = std::string("vec4(") + lookup + ", 0.0, 0.0, 1.0)";
        Shader* shader = mesa.Make<Shader>();
        EXPECT_TRUE(shader->SetScriptAndParse(EngineString(ScreenTriangleShaderText("Test/ShadowProbe", declarations, colour, 1).c_str())));
        Material* material = mesa.Keep(Material::CreateForShader(shader, 0));
        material->SetTexture(FastPropertyName::GetOrCreateID("_ShadowMap"), shadowMap);
        material->SetFloat(FastPropertyName::GetOrCreateID("_Reference"), reference);
        return material;
    }

    // Runs the buffer at a light event and gives the red byte the probe left in the middle.
    int RunAndReadRed(const CommandBufferWriter& writer)
    {
        CommandBufferEventLists lists(kLightEventCount);
        RenderingCommandBuffer* buffer = writer.MakeBuffer("Shadow sampling");
        lists.AddCommandBuffer(kLightEventBeforeShadowMap, *buffer);
        buffer->Release();
        RunEventCommandBuffers(lists, kLightEventBeforeShadowMap, GetGlobalShaderPassContext(), nullptr, nullptr);
        ReleaseCommandBufferResources(lists);
        return ActiveTargetPixel(4, 4)[0];
    }

    GIMesaTest::MesaDeviceAndObjects mesa;
    RenderTexture* shadowMap = nullptr;
};

// Raw mode hands the stored depth to a plain sampler with point filtering; when the walk ends the
// map compares again with its own filter, which a comparing sampler shows on both sides of the
// stored depth.
TEST_F(ShadowSamplingModeMesaTest, RawModeReadsTheStoredDepthAndTheWalkEndsComparingAgain)
{
    shadowMap->SetFilterMode(kTexFilterBilinear);
    CommandBufferWriter raw;
    raw.SetShadowSamplingMode({shadowMap->GetInstanceID(), 0, -1}, 1)
        .DrawProcedural(Matrix4x4f::Identity(), Probe("sampler2D", "texture(_ShadowMap, vec2(0.5)).r", 0.0f)->GetInstanceID(), 0, 0, 3, 1, {});
    ConsoleCapture console;
    EXPECT_NEAR(RunAndReadRed(raw), kStoredDepth * 255.0f, 2.0f);
    EXPECT_EQ(shadowMap->GetSamplerCompareMode(), 0);
    EXPECT_EQ(shadowMap->GetSettings().m_FilterMode, kTexFilterBilinear);

    struct Case
    {
        float reference;
        int red;
    };
    for (const Case c : {Case {0.1f, 255}, Case {0.5f, 0}})
    {
        CommandBufferWriter compared;
        compared.DrawProcedural(Matrix4x4f::Identity(),
                                Probe("sampler2DShadow", "texture(_ShadowMap, vec3(0.5, 0.5, _Reference))", c.reference)->GetInstanceID(), 0,
                                0, 3, 1, {});
        EXPECT_EQ(RunAndReadRed(compared), c.red) << "reference " << c.reference;
    }
    EXPECT_TRUE(CommandBufferMessages(console).empty());
}

// A texture that is not a shadow map keeps its sampling: the command leaves its mode and filter.
TEST_F(ShadowSamplingModeMesaTest, ATargetThatIsNoShadowMapIsLeftAlone)
{
    RenderTexture* colour = MakeActiveBlackTarget(mesa, 8);
    ASSERT_NE(colour, nullptr);
    colour->SetFilterMode(kTexFilterBilinear);
    CommandBufferWriter writer;
    writer.SetShadowSamplingMode({colour->GetInstanceID(), 0, -1}, 1);
    ConsoleCapture console;
    RunAndReadRed(writer);
    EXPECT_EQ(colour->GetSamplerCompareMode(), 2);
    EXPECT_EQ(colour->GetSettings().m_FilterMode, kTexFilterBilinear);
    EXPECT_TRUE(CommandBufferMessages(console).empty());
}
}
