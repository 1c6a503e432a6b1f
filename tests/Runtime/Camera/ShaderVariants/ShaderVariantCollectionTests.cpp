/*
 * Checks that warming up a ShaderVariantCollection creates the GPU programs of its variants ahead
 * of their first real draw. The fixture installs a recording device, builds shaders from source
 * text and adds variants made of keywords and a light mode; WarmUp then draws small triangles,
 * which the tests count and sort by vertex stride. Other tests cover the choice of sub-shader and
 * sub-program, lazy program creation, a device that cannot create anything, and reading a
 * collection from its stored form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/Camera/Settings/ShaderVariantCollection.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "tests/Runtime/Shaders/Assets/AssetsTestSupport.h"
#include "tests/TestSupport/StoredObjects.h"

namespace shadervariantwarmup
{
using namespace assettest;

// A recording device whose per-frame geometry goes through ordinary buffers, so warm-up triangles
// arrive as recorded draws.
class WarmUpDevice : public RecordingTestDevice
{
public:
    WarmUpDevice() : RecordingTestDevice(kGfxRendererOpenGLES3x) {}
    DynamicVBO* CreateDynamicVBO() override
    {
        // A GenericDynamicVBO is handed the device itself, so its geometry is drawn through the
        // device's own buffers and shows up in the recorded draws.
        return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    }
};

class ShaderVariantWarmUpTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // The manager may already exist after the base SetUp. It has to be there before the
        // predefined formats are resolved, and TearDown undoes this in reverse: the formats are
        // forgotten before the manager they came from is destroyed.
        if (MeshVertexFormatManager::Get() == nullptr)
            MeshVertexFormatManager::Create();
        PredefinedVertexFormat::ResolveAll();
        // The limit is global and one test lowers it to 200, so it is saved here and put back for
        // the tests that follow.
        savedLOD = GetGlobalMaximumShaderLOD();
    }
    void TearDown() override
    {
        SetGlobalMaximumShaderLOD(savedLOD);
        PredefinedVertexFormat::ForgetAll();
        MeshVertexFormatManager::Destroy();
        AssetTest::TearDown();
    }
    GfxDevice* CreateDevice() override { return QUORL_NEW(WarmUpDevice, kMemGfxDevice); }
    // The cast holds only while the main device is the one CreateDevice made; a test that swaps
    // the device must not use it.
    WarmUpDevice& Device() { return static_cast<WarmUpDevice&>(GetMainGfxDevice()); }

    static std::string PassOfLightMode(const char* lightMode) { return std::string("Pass { Tags { \"LightMode\" = \"") + lightMode + "\" } " + kPrograms + " }"; }
    static ShaderVariantCollection::Variant VariantOf(PassLightMode lightMode) { return {EngineString(), lightMode}; }
    // The warm-up's own 60-byte layout is drawn once a variant; the mesh layouts of its channels follow.
    size_t WarmUpLayoutDraws()
    {
        // Counting by stride singles out one draw per warmed variant; the total number of draws
        // also includes the mesh layouts.
        return std::count_if(Device().draws.begin(), Device().draws.end(),
                             [](const RecordingTestDevice::DrawCall& draw) { return draw.streams.at(0).stride == 60; });
    }

    int32_t savedLOD = 0;
};

TEST_F(ShaderVariantWarmUpTest, EachVariantDrawsOneTriangleOnceAndMakesItsProgramsOnce)
{
    Shader* shader = MakeShader(ShaderText("Test/WarmUp", "SubShader { " + PassOfLightMode("ForwardBase") + " " + PassOfLightMode("ShadowCaster") + " }"));
    ShaderVariantCollection& collection = *Make<ShaderVariantCollection>();
    collection.Add(*shader, VariantOf(kPassLightModeForwardBase));
    collection.Add(*shader, VariantOf(kPassLightModeShadowCaster));
    // The shader has no deferred pass. Such a variant is skipped without a draw and does not keep
    // the collection from counting as warmed up.
    collection.Add(*shader, VariantOf(kPassLightModeDeferred));
    const int32_t programsBefore = Device().createdProgramCount;
    collection.WarmUp();
    ASSERT_EQ(WarmUpLayoutDraws(), 2u) << "the deferred variant has no pass";
    for (const RecordingTestDevice::DrawCall& draw : Device().draws)
    {
        ASSERT_EQ(draw.ranges.size(), 1u);
        EXPECT_EQ(draw.ranges[0].vertexCount, 3u);
    }
    const int32_t warmed = Device().createdProgramCount;
    // Two passes with a vertex and a fragment program each give 4 at most. The bound is an upper
    // one, so sharing programs between passes would still pass.
    EXPECT_LE(warmed - programsBefore, 4) << "at most a vertex and a fragment program for each warmed pass";
    EXPECT_TRUE(collection.IsWarmedUp());

    const size_t draws = Device().draws.size();
    collection.WarmUp();
    EXPECT_EQ(Device().draws.size(), draws) << "a second warm-up draws nothing";
    ShaderPassContext context;
    // Applying the pass by hand takes the path of a real draw; the program count would rise here
    // if the warm-up had compiled something other than what this variant uses.
    shader->GetParsedForm()->subShaders[0]->passes[0]->Apply(0, nullptr, context, shader, 0, nullptr, nullptr);
    EXPECT_EQ(Device().createdProgramCount, warmed) << "a real draw of a warmed variant finds its programs";
}

TEST_F(ShaderVariantWarmUpTest, TheFirstSubShaderWithinTheLODLimitHavingTheLightModeDecides)
{
    // The first sub-shader is above the limit; the second's first base pass is a grab pass, so
    // the normal base pass of the third is never tried. The vertex-lit pass of the third sub-shader
    // is the only one drawn.
    GetDeviceCapabilities().hasRenderToTexture = true;
    GetDeviceCapabilities().npotRenderTargets = 1;
    const int32_t programsBefore = Device().createdProgramCount;
    Shader* shader = MakeShader(ShaderText(
        "Test/WarmUpOrder", "SubShader { LOD 300 " + PassOfLightMode("ForwardBase") + " " + PassOfLightMode("Vertex") + " } " +
                                "SubShader { LOD 100 GrabPass { Tags { \"LightMode\" = \"ForwardBase\" } } } " + "SubShader { LOD 100 " +
                                PassOfLightMode("ForwardBase") + " " + PassOfLightMode("Vertex") + " }"));
    ASSERT_EQ(shader->GetParsedForm()->subShaders.size(), 3u) << "the grab pass is supported";
    // Set once the shader exists: the first shader load initialises the limit.
    SetGlobalMaximumShaderLOD(200);
    ShaderVariantCollection& collection = *Make<ShaderVariantCollection>();
    collection.Add(*shader, VariantOf(kPassLightModeForwardBase));
    collection.Add(*shader, VariantOf(kPassLightModeVertex));
    collection.WarmUp();
    // With the limit at 200 the LOD 300 sub-shader is out and both LOD 100 ones are in. Forward
    // base stops at the grab pass and draws 0, vertex-lit draws 1; that one pass accounts for the
    // 2 programs checked next.
    EXPECT_EQ(WarmUpLayoutDraws(), 1u);
    EXPECT_EQ(Device().createdProgramCount - programsBefore, 2) << "the programs of the one pass drawn, no other";
}

// A software rasteriser compiles a program again for each vertex layout, so a variant is drawn in
// the warm-up's layout and then in those a mesh filled from scripts has for exactly the pass's
// channels: with colours as bytes and as floats when the pass reads colours.
TEST_F(ShaderVariantWarmUpTest, AVariantIsAlsoDrawnInTheMeshLayoutsOfItsChannels)
{
    struct Case
    {
        const char* binds;
        // Expected strides in the order drawn, the warm-up's own 60 bytes first.
        std::vector<uint32_t> strides;
    };
    const Case cases[] = {
        {"Bind \"vertex\" Vertex Bind \"color\" Color Bind \"texcoord\" TexCoord0", {60, 24, 36}},
        {"Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord\" TexCoord0", {60, 32}},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string programs = std::string("Program \"vp\" { SubProgram { ") + c.binds + " \"vertex code\" } } Program \"fp\" { SubProgram { \"fragment code\" } }";
        Shader* shader = MakeShader(ShaderText("Test/WarmUpLayouts" + std::to_string(index++), "SubShader { Pass { " + programs + " } }"));
        ShaderVariantCollection& collection = *Make<ShaderVariantCollection>();
        // The pass has no LightMode tag, and this is the mode that finds it.
        collection.Add(*shader, VariantOf(kPassLightModeAlways));
        // Draws pile up on the device, so they are cleared for each case to see only its own.
        Device().draws.clear();
        // The result counts variants, not draws: it is 1 although the first case draws three
        // times.
        EXPECT_EQ(collection.WarmUp(), 1) << c.binds;
        std::vector<uint32_t> strides;
        for (const RecordingTestDevice::DrawCall& draw : Device().draws)
        {
            strides.push_back(draw.streams.at(0).stride);
            EXPECT_EQ(draw.ranges.at(0).vertexCount, 3u) << c.binds;
        }
        EXPECT_EQ(strides, c.strides) << c.binds;
    }
}

// Programs are made when a pass is first drawn: loading makes none, and a draw makes those of its
// own pass only, once.
TEST_F(ShaderVariantWarmUpTest, LoadingMakesNoProgramAndAPassMakesItsOwnWhenFirstDrawn)
{
    const int32_t programsBefore = Device().createdProgramCount;
    Shader* shader = MakeShader(ShaderText("Test/Lazy", "SubShader { " + PassOfLightMode("ForwardBase") + " " + PassOfLightMode("ShadowCaster") + " }"));
    EXPECT_EQ(Device().createdProgramCount, programsBefore);
    ShaderPassContext context;
    const auto& passes = shader->GetParsedForm()->subShaders[0]->passes;
    passes[0]->Apply(0, nullptr, context, shader, 0, nullptr, nullptr);
    EXPECT_EQ(Device().createdProgramCount - programsBefore, 2);
    // The second draw of the same pass finds its programs already made, so the difference stays at
    // 2; the other pass then adds its own 2.
    passes[0]->Apply(0, nullptr, context, shader, 0, nullptr, nullptr);
    EXPECT_EQ(Device().createdProgramCount - programsBefore, 2);
    passes[1]->Apply(0, nullptr, context, shader, 1, nullptr, nullptr);
    EXPECT_EQ(Device().createdProgramCount - programsBefore, 4);
}

TEST_F(ShaderVariantWarmUpTest, ADeviceThatCannotCreateAnythingGetsNoDraws)
{
    Shader* shader = MakeShader(ShaderText("Test/WarmUpNone", "SubShader { " + PassOfLightMode("ForwardBase") + " }"));
    DestroyMainGfxDevice();
    // The device is swapped after the shader was made, so only the warm-up meets the one that
    // cannot create anything. It is a plain RecordingTestDevice, which is why the check below
    // casts to that type instead of calling Device().
    SetMainGfxDevice(QUORL_NEW(RecordingTestDevice, kMemGfxDevice, kGfxRendererNone));
    ShaderVariantCollection& collection = *Make<ShaderVariantCollection>();
    collection.Add(*shader, VariantOf(kPassLightModeForwardBase));
    collection.WarmUp();
    // Having nothing to draw still completes the warm-up.
    EXPECT_TRUE(collection.IsWarmedUp());
    EXPECT_TRUE(static_cast<RecordingTestDevice&>(GetMainGfxDevice()).draws.empty());
}

// The stored form as the data builder writes it: keywords by name, the light mode as its number.
TEST_F(ShaderVariantWarmUpTest, TheStoredFormReadsBackTheVariantsOfEachShader)
{
    // The shader reference has file 0 and path 0, yet its entry and both variants are expected to
    // be kept.
    const StoredObject stored = DescribeStored("ShaderVariantCollection", R"({"m_Name": "Stored", "m_Shaders": [{"first": {"m_FileID": 0, "m_PathID": 0},
        "second": {"variants": [{"keywords": "SHADOWS_SCREEN FOG_EXP2", "passType": 4}, {"keywords": "", "passType": 8}]}}]})");
    ShaderVariantCollection& collection = *Make<ShaderVariantCollection>();
    ASSERT_TRUE(ReadStored(collection, stored));
    EXPECT_STREQ(collection.GetName(), "Stored");
    ASSERT_EQ(collection.GetShaders().size(), 1u);
    const std::vector<ShaderVariantCollection::Variant>& variants = collection.GetShaders().begin()->second.variants;
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].keywords, EngineString("SHADOWS_SCREEN FOG_EXP2"));
    // The stored passType is the enumerator's number: 4 reads back as forward base and 8, further
    // down, as shadow caster.
    EXPECT_EQ(variants[0].passLightMode, kPassLightModeForwardBase);
    EXPECT_EQ(variants[1].keywords, EngineString(""));
    EXPECT_EQ(variants[1].passLightMode, kPassLightModeShadowCaster);
}

// A variant's keyword names choose the sub-programs the warm-up compiles: those of its keyword,
// not the plain ones.
TEST_F(ShaderVariantWarmUpTest, TheVariantsKeywordNamesChooseTheSubProgramsCompiled)
{
    // Each stage offers a plain and a TINTED sub-program, so a wrong choice would show up as a GPU
    // program on the plain one.
    const std::string programs = "Program \"vp\" { SubProgram { \"vertex code\" } SubProgram { Keywords { \"TINTED\" } \"tinted vertex code\" } } "
                                 "Program \"fp\" { SubProgram { \"fragment code\" } SubProgram { Keywords { \"TINTED\" } \"tinted fragment code\" } }";
    Shader* shader = MakeShader(ShaderText("Test/WarmUpKeywords", "SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } " + programs + " } }"));
    ShaderVariantCollection& collection = *Make<ShaderVariantCollection>();
    collection.Add(*shader, {EngineString("TINTED"), kPassLightModeForwardBase});
    EXPECT_EQ(collection.WarmUp(), 1);
    const Pass& pass = PassOf(*shader);
    for (int stage = 0; stage < kProgramStageCount; ++stage)
        if (const Program* program = pass.state.programs[stage])
        {
            ASSERT_EQ(program->GetVariantCount(), 2u);
            for (size_t variant = 0; variant < 2; ++variant)
                EXPECT_EQ(program->GetVariant(variant)->GetGpuProgram() != nullptr, !program->GetVariant(variant)->GetKeywords().IsEmpty())
                    << "stage " << stage << ", variant " << variant;
        }
}
}
