/*
 * Draws a pass through the OpenGL ES device and reads a pixel back, so blend factors taken from
 * material properties are judged by the colour they produce. The fixture builds the name tables,
 * then the device, then one pass with property-driven factors, and takes them down in the opposite
 * order. For each draw the material's values are turned into a key, state objects are ensured for
 * that key, and then the pass is applied with it. The test reuses one pass with two sets of
 * factors and watches both the colour and the number of state sets.
 */
#include <array>

#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "TestSupport/ConsoleCapture.h"
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"
#include "TestSupport/ScreenQuadPixel.h"

namespace glazeworktest
{
// One combined GLSL text for both stages, as the OpenGL ES device takes it.
const char* const kFlatColorText = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
)";

// A pass drawn by the OpenGL ES device on Mesa: its blend factors come from material properties.
class PassApplyMesaTest : public ::testing::Test
{
protected:
    using Rgba = std::array<int, 3>;

    void SetUp() override
    {
        FastPropertyNameTable::Create();
        ShaderKeywordMap::Create();
        ShaderTagNames::RegisterBuiltins();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        // A failed assertion returns from SetUp here, before a pass exists; googletest still runs
        // TearDown, which is why that checks the pass for null.
        ASSERT_TRUE(device->Init(kGlContextLevelES30));
        SetMainGfxDevice(device);
        pass = MakeBlendedPass();
    }
    void TearDown() override
    {
        // The pass was built against this device, so it is released before the device is
        // destroyed. The tables follow in the reverse of their creation order.
        if (pass != nullptr)
            pass->Release();
        DestroyMainGfxDevice();
        GetDeviceCapabilities().Reset();
        ShaderTagNames::Destroy();
        ShaderKeywordMap::Destroy();
        FastPropertyNameTable::Destroy();
    }
    static int32_t Id(const char* name) { return FastPropertyName::GetOrCreateID(name); }

    static Program* GlslProgram(int32_t stage)
    {
        Program* program = QUORL_NEW(Program, kMemShader, 1, stage);
        // Each stage receives the whole text, and the VERTEX and FRAGMENT sections separate the
        // two. The length comes from strlen, so the terminating zero is not counted.
        SubProgram* variant = QUORL_NEW(SubProgram, kMemShader, kGpuProgramGlslES3,
                                        reinterpret_cast<const uint8_t*>(kFlatColorText), std::strlen(kFlatColorText),
                                        nullptr, ShaderKeywordSet {});
        variant->EnsureCreated();
        program->AddSubProgram(variant);
        return program;
    }
    Pass* MakeBlendedPass()
    {
        Pass* blended = Pass::Create(kPassNormal);
        GiveProgram(*blended, kProgramStageVertex, GlslProgram(kProgramStageVertex));
        GiveProgram(*blended, kProgramStageFragment, GlslProgram(kProgramStageFragment));
        PassState& state = blended->state;
        // Colour and alpha read the same property, so one material value moves both factors
        // together.
        state.blend[PassState::kSrcFactor] = state.blend[PassState::kSrcAlphaFactor] = FloatVal::Property(Id("_SrcBlend"));
        state.blend[PassState::kDstFactor] = state.blend[PassState::kDstAlphaFactor] = FloatVal::Property(Id("_DstBlend"));
        state.blend[PassState::kColorMask] = FloatVal::Constant(15.0f);
        state.depth[PassState::kDepthCompare] = FloatVal::Constant(8.0f);
        // These defaults declare both blend properties. A state property missing from the defaults
        // would switch the state to being resolved at each draw, and no set would be added per
        // key.
        ShaderPropertySheet defaults;
        defaults.SetFloat(Id("_SrcBlend"), 1.0f);
        defaults.SetFloat(Id("_DstBlend"), 0.0f);
        dynamic_array<int32_t> shaderStateProperties(kMemDynamicArray);
        state.CollectStateProperties(&defaults, shaderStateProperties);
        // Key 0 is the load-time set, made before any material is seen. It is the first of the
        // sets the test counts.
        state.EnsureStateObjects(0, &context.properties, &context.properties);
        return blended;
    }
    // Applies the pass with the material and draws a quad over the whole viewport on white;
    // the colour at the centre.
    Rgba DrawOverWhite(const ShaderPropertySheet& material)
    {
        const uint32_t key = ComputeStateKey(pass->state.stateProperties, &material, &context.properties);
        // This has to precede Apply: a key without a set of its own draws with the load-time set,
        // and the material's factors would have no effect.
        pass->state.EnsureStateObjects(key, &material, &context.properties);
        device->BeginFrame();
        device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(1, 1, 1, 1), 1, 0);
        EXPECT_NE(nullptr, pass->Apply(key, &material, context, nullptr, 0, nullptr, nullptr));
        // Two triangles that span -1 to 1 in x and y. The vertex shader passes positions through
        // unchanged, so they cover the viewport.
        const float corners[18] = { -1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0 };
        return DrawScreenQuadAndReadPixel(*device, corners);
    }
    static void ExpectNear(const Rgba& expected, const Rgba& actual)
    {
        // One step of tolerance absorbs rounding: half of 255 is 127.5, which may be read back as
        // 127 or 128.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], 1) << "channel " << i;
    }

    GfxDeviceGLES* device = nullptr;
    Pass* pass = nullptr;
    ShaderPassContext context;
};

TEST_F(PassApplyMesaTest, BlendFactorsFromMaterialPropertiesBlendTheColourOverWhite)
{
    ShaderPropertySheet material;
    material.SetVector(Id("_Color"), Vector4f(1, 0, 0, 0.5f));
    material.SetFloat(Id("_SrcBlend"), 5.0f);   // SrcAlpha
    material.SetFloat(Id("_DstBlend"), 10.0f);  // OneMinusSrcAlpha
    // Red is 1 * 0.5 + 1 * 0.5 = 1, giving 255. Green and blue are 0 * 0.5 + 1 * 0.5 = 0.5, giving
    // about 127.
    ExpectNear({ 255, 127, 127 }, DrawOverWhite(material));
    EXPECT_EQ(2u, pass->state.stateObjects.size());

    material.SetFloat(Id("_SrcBlend"), 1.0f);  // One
    material.SetFloat(Id("_DstBlend"), 0.0f);  // Zero
    // One and Zero drop the white background and ignore the alpha of 0.5, so plain red remains.
    // The new values form a new key, which adds a third set.
    ExpectNear({ 255, 0, 0 }, DrawOverWhite(material));
    EXPECT_EQ(3u, pass->state.stateObjects.size());
}
}
