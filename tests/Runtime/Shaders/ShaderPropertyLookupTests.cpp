/*
 * Checks how a shader value is found by name: in the local sheet, then the global one, with
 * built-in state and defaults behind them. Each lookup returns a reference to the value and writes
 * a location code, which combines the source of the value with its position there. Textures add a
 * dimension test to each step, so a candidate of the wrong shape is passed over. The fixture
 * supplies the two sheets and the built-in state that the lookups read.
 */
#include <gtest/gtest.h>

#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertyLookup.h"
#include "tests/Runtime/Shaders/ShaderTestEnvironment.h"

namespace
{
using Sheet = ShaderPropertySheet;

class ShaderPropertyLookupTest : public shadertest::ShaderNamesTest
{
protected:
    void SetUp() override
    {
        ShaderNamesTest::SetUp();
        builtins.Reset();
    }
    void TearDown() override
    {
        // Default textures live outside the fixture, so each slot is emptied here; otherwise the
        // cube texture 90 set by one test would answer in the next.
        for (int d = 0; d < BuiltinTextures::kDefaultSlotCount; ++d)
            BuiltinTextures::SetDefaultTexture(TextureDimension(d), 0, kTexDimNone);
        ShaderNamesTest::TearDown();
    }

    BuiltinShaderState builtins;
    Sheet local;
    Sheet global;
};

TEST_F(ShaderPropertyLookupTest, LocationCodesNameTheSource)
{
    // _Pad takes position 0, so _LocalF has to report 1 and a position left at zero would be
    // noticed.
    local.SetFloat(Id("_Pad"), 0);
    local.SetFloat(Id("_LocalF"), 1.5f);
    global.SetFloat(Id("_GlobalF"), 2.5f);
    global.SetVector(Id("_GlobalV"), Vector4f(1, 2, 3, 4));
    local.SetMatrix(Id("_LocalM"), Matrix4x4f::Identity());
    int32_t builtinVector = Id("quorl_LightColor0");

    struct Case
    {
        const char* what;
        int kind;  // 0 float, 1 vector, 2 matrix
        int32_t name;
        // The expected source and position packed together. Positions here count within one kind:
        // _GlobalV is at 0 although the global sheet also holds a float.
        uint64_t location;
        float firstValue;
    };
    // A missing value still has a default to read: 0 for a float, and 1 as the first element of a
    // matrix. A name of -1 is reported as having no name, which differs from a name that was not
    // found.
    const Case cases[] = {
        { "local float", 0, Id("_LocalF"), MakeShaderValueLocation(kShaderValueLocal, 1), 1.5f },
        { "global float", 0, Id("_GlobalF"), MakeShaderValueLocation(kShaderValueGlobal, 0), 2.5f },
        { "global vector", 1, Id("_GlobalV"), MakeShaderValueLocation(kShaderValueGlobal, 0), 1.0f },
        { "local matrix", 2, Id("_LocalM"), MakeShaderValueLocation(kShaderValueLocal, 0), 1.0f },
        { "missing float", 0, Id("_Missing"), MakeShaderValueLocation(kShaderValueNotFound, kNoValuePosition), 0.0f },
        { "missing matrix", 2, Id("_Missing"), MakeShaderValueLocation(kShaderValueNotFound, kNoValuePosition), 1.0f },
        { "no name", 1, -1, MakeShaderValueLocation(kShaderValueNoName, kNoValuePosition), 0.0f },
        { "built-in vector", 1, builtinVector,
          MakeShaderValueLocation(kShaderValueBuiltin, FastPropertyName::BuiltinIndex(builtinVector)), 0.0f },
    };
    for (const Case& c : cases)
    {
        ShaderValueLocation location = 0;
        ShaderValueRef value {};
        if (c.kind == 0)
            value = GetShaderFloat(builtins, &local, &global, c.name, location);
        else if (c.kind == 1)
            value = GetShaderVector(builtins, &local, &global, c.name, location);
        else
            value = GetShaderMatrix(builtins, &local, &global, c.name, location);
        EXPECT_EQ(c.location, location) << c.what;
        // Even a failed lookup must give readable data, and the next check reads through this
        // pointer, so the test stops here if it is null.
        ASSERT_NE(nullptr, value.data) << c.what;
        EXPECT_EQ(c.firstValue, value.data[0]) << c.what;
    }
}

TEST_F(ShaderPropertyLookupTest, AFloatNamedLikeABuiltinVectorReadsItsX)
{
    int32_t name = Id("quorl_LightColor0");
    builtins.vectors[FastPropertyName::BuiltinIndex(name)] = Vector4f(0.75f, 2, 3, 4);
    ShaderValueLocation location = 0;
    // The float lookup falls back to the built-in vector of the same name and gives its first
    // component only, hence a count of 1.
    ShaderValueRef value = GetShaderFloat(builtins, &local, &global, name, location);
    EXPECT_EQ(0.75f, value.data[0]);
    EXPECT_EQ(1, value.count);
    EXPECT_EQ(kShaderValueBuiltin, SourceOf(location));
}

TEST_F(ShaderPropertyLookupTest, ALocalValueHidesTheGlobalOne)
{
    local.SetVector(Id("_Both"), Vector4f(1, 1, 1, 1));
    global.SetVector(Id("_Both"), Vector4f(2, 2, 2, 2));
    ShaderValueLocation location = 0;
    EXPECT_EQ(1.0f, GetShaderVector(builtins, &local, &global, Id("_Both"), location).data[0]);
    EXPECT_EQ(kShaderValueLocal, SourceOf(location));
}

TEST_F(ShaderPropertyLookupTest, ATwoDimensionalRequestSkipsACubeAndGoesOnToDefaultsAndGlobals)
{
    local.SetTextureIdAndDimension(Id("_Tex"), 30, kTexDimCube);
    global.SetTextureIdAndDimension(Id("_Tex"), 31, kTexDim2D);
    ShaderValueLocation location = 0;
    // The local cube 30 does not fit a 2D request, so the search goes on to the global 31. With
    // kTexDimAny below, the local texture fits and wins again.
    ShaderTextureRef found = GetShaderTexture(builtins, &local, &global, Id("_Tex"), kTexDim2D, location);
    EXPECT_EQ(31, found.textureId);
    // For a texture the position is the value offset within the sheet.
    EXPECT_EQ(MakeShaderValueLocation(kShaderValueGlobal, uint32_t(global.FindTextureValueOffset(Id("_Tex")))), location);
    found = GetShaderTexture(builtins, &local, &global, Id("_Tex"), kTexDimAny, location);
    EXPECT_EQ(30, found.textureId);
    EXPECT_EQ(kShaderValueLocal, SourceOf(location));
}

TEST_F(ShaderPropertyLookupTest, AnUnboundSlotTakesTheDevicesEntryOfItsDefaultName)
{
    int32_t white = Id("white");
    uint32_t whiteIndex = FastPropertyName::BuiltinIndex(white);
    // The built-in entry needs both an id and a dimension, since the dimension decides which
    // requests it can answer.
    builtins.textures[whiteIndex].textureId = 12;
    builtins.textures[whiteIndex].dimension = kTexDim2D;
    TexturePropertyDeclaration declaration = MakeTextureDeclaration("white", kTexDim2D);
    EXPECT_EQ(white, declaration.defaultTextureName);
    // The slot has a declaration but no texture of its own, so the lookup follows the default name
    // white to the built-in entry.
    local.AddTextureProperty(Id("_MainTex"), &declaration);
    ShaderValueLocation location = 0;
    ShaderTextureRef found = GetShaderTexture(builtins, &local, &global, Id("_MainTex"), kTexDim2D, location);
    EXPECT_EQ(12, found.textureId);
    EXPECT_EQ(MakeShaderValueLocation(kShaderValueBuiltin, whiteIndex), location);

    // A cube request does not fit the 2D "white": the default cube texture answers.
    BuiltinTextures::SetDefaultTexture(kTexDimCube, 90, kTexDimCube);
    found = GetShaderTexture(builtins, &local, &global, Id("_MainTex"), kTexDimCube, location);
    EXPECT_EQ(90, found.textureId);
    EXPECT_EQ(kShaderValueNotFound, SourceOf(location));
    // Without a name the same default cube answers, and only the source in the location tells the
    // two cases apart.
    found = GetShaderTexture(builtins, &local, &global, -1, kTexDimCube, location);
    EXPECT_EQ(90, found.textureId);
    EXPECT_EQ(kShaderValueNoName, SourceOf(location));
}

TEST_F(ShaderPropertyLookupTest, ResolvingAnUnboundCubeSlotGivesTheDefaultCube)
{
    BuiltinTextures::SetDefaultTexture(kTexDimCube, 90, kTexDimCube);
    TexturePropertySlot slot;
    slot.textureDimension = kTexDimCube;
    // The two numbers pass through unchanged; only the texture id is resolved, and an id already
    // in the slot takes precedence over the default.
    ResolvedTextureBinding binding = ResolveTextureBinding(slot, 3, 4);
    EXPECT_EQ(3, binding.valueA);
    EXPECT_EQ(4, binding.valueB);
    EXPECT_EQ(90, binding.textureId);
    slot.textureId = 17;
    EXPECT_EQ(17, ResolveTextureBinding(slot, 0, 0).textureId);
}

TEST_F(ShaderPropertyLookupTest, TheFifthKindAnswersItsDefault)
{
    ShaderValueLocation location = 0;
    // This kind has no value in either sheet, and its lookup still returns a pointer to a zero.
    EXPECT_EQ(0u, *GetShaderFifthValue(&local, &global, Id("_Any"), location));
    EXPECT_EQ(kShaderValueNotFound, SourceOf(location));
}
}
