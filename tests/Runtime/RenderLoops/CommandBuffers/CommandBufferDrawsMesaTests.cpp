#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "tests/Runtime/GI/Enlighten/GIMesaTestSupport.h"
#include "tests/Runtime/RenderLoops/Fixtures/CommandBufferWriter.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace commandbufferdraws
{
// A screen-covering triangle made from the vertex index alone, in the colour "_BlockColour".
const char* const kProceduralProgram = R"(#version 300 es
#ifdef VERTEX
void main() { gl_Position = vec4(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _BlockColour;
out lowp vec4 fragColor;
void main() { fragColor = _BlockColour; }
#endif
)";

// Two passes drawing the triangle.
std::string ProceduralShaderText()
{
    const std::string program = kProceduralProgram;
    const std::string pass = " Pass {\n  Cull Off ZTest Always ZWrite Off\n  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"" +
                             program + "\" } }\n  Program \"fp\" { SubProgram \"gles3 \" { \"" + program + "\" } }\n }\n";
    return "Shader \"Test/Procedural\" {\nSubShader {\n" + pass + pass + "}\nFallback Off\n}\n";
}

class CommandBufferDrawsMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
        target = mesa.Make<RenderTexture>();
        target->SetWidth(8);
        target->SetHeight(8);
        ASSERT_TRUE(RenderTexture::SetActive(target));
        GetMainGfxDevice().Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    }
    void TearDown() override
    {
        if (mesa.Available())
            RenderTexture::SetActive(nullptr);
        ForgetOnceMessages();
    }

    std::array<int, 4> TargetPixel()
    {
        uint8_t pixel[4] = {};
        PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
        EXPECT_TRUE(GetMainGfxDevice().ReadbackImage(image, 4, 4, 1, 1, 0, 0));
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    GIMesaTest::MesaDeviceAndObjects mesa;
    RenderTexture* target = nullptr;
};

// The block's colour reaches the pass through the sheet the command carries; the draw asking for
// pass 5 of a two-pass shader logs once and draws nothing.
TEST_F(CommandBufferDrawsMesaTest, AProceduralDrawUsesItsPropertyBlockAndRefusesAPassTheShaderLacks)
{
    Shader* shader = mesa.Make<Shader>();
    ASSERT_TRUE(shader->SetScriptAndParse(EngineString(ProceduralShaderText().c_str())));
    Material* material = mesa.Keep(Material::CreateForShader(shader, 0));
    ShaderPropertySheet block(kMemTempAlloc);
    block.SetVector(FastPropertyName::GetOrCreateID("_BlockColour"), Vector4f(0.0f, 1.0f, 0.0f, 1.0f));
    std::vector<uint8_t> blockBytes(block.GetFlatSize());
    block.WriteFlat(blockBytes.data());

    CommandBufferWriter writer;
    writer.DrawProcedural(Matrix4x4f::Identity(), material->GetInstanceID(), 5, 0, 3, 1, blockBytes)
        .DrawProcedural(Matrix4x4f::Identity(), material->GetInstanceID(), 0, 0, 3, 1, blockBytes)
        .DrawProcedural(Matrix4x4f::Identity(), material->GetInstanceID(), 5, 0, 3, 1, {});
    CommandBufferEventLists lists(kLightEventCount);
    RenderingCommandBuffer* buffer = writer.MakeBuffer("Procedural");
    lists.AddCommandBuffer(kLightEventBeforeShadowMap, *buffer);
    buffer->Release();
    ConsoleCapture console;
    RunEventCommandBuffers(lists, kLightEventBeforeShadowMap, GetGlobalShaderPassContext(), nullptr, nullptr);
    EXPECT_EQ(TargetPixel(), (std::array<int, 4> {0, 255, 0, 255}));
    EXPECT_EQ(CommandBufferMessages(console), (std::vector<std::string> {"RenderingCommandBuffer: invalid pass index 5 in DrawProcedural"}));
    EXPECT_EQ(lists.GetList(kLightEventBeforeShadowMap)[0]->acquiredMaterials.size(), 3u);
    ReleaseCommandBufferResources(lists);
    EXPECT_TRUE(lists.GetList(kLightEventBeforeShadowMap)[0]->acquiredMaterials.empty());
}
}
