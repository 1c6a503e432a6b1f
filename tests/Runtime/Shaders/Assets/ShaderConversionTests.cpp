/*
 * Checks what loading makes of a parsed shader text: fallbacks, UsePass, implied tags, depth
 * offsets, default property values and stencil state. LoadMessages calls LoadShaderFromText
 * directly when a test is about the reported messages or about whether a result came back. The
 * other tests go through MakeShader and look into the parsed form. UsePass tests list their source
 * shader in the installed mapper first, because the name is looked up while the using shader
 * loads.
 */
#include <memory>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderLoad.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTestEnvironment.h"

namespace assettest
{
namespace
{
class ShaderConversionTest : public AssetTest
{
protected:
    // Loads the text as a shader made at run time; the errors and warnings it reported.
    std::vector<std::string> LoadMessages(const std::string& text, bool& loaded)
    {
        dynamic_array<int32_t> dependencies(kMemShader);
        ShaderErrors errors;
        ParserShader* parsed = nullptr;
        std::unique_ptr<ParsedShader> result(LoadShaderFromText(text.c_str(), text.size(), dependencies, false, parsed,
                                                                 errors, kGfxRendererOpenGLES3x, nullptr));
        // The parser's own tree is handed out beside the result and is the caller's to delete; it
        // starts as null, and deleting null does nothing.
        delete parsed;
        loaded = result != nullptr;
        std::vector<std::string> messages;
        for (const ShaderError& error : errors.GetErrors())
            messages.push_back(error.message);
        return messages;
    }
    static std::string TagText(const ShaderTagMap& tags, ShaderTagNameId tag)
    {
        // A negative ID means that the tag is absent, which is returned as an empty string.
        const ShaderTagNameId value = FindTagValue(tags, tag);
        return value < 0 ? "" : ShaderTagNames::GetName(value);
    }
};
}

TEST_F(ShaderConversionTest, FallbackToItsOwnNameWarnsOnceAndKeepsNoFallback)
{
    bool loaded = false;
    // The message is a warning here: the shader still loads, just without the fallback.
    const auto messages = LoadMessages(ShaderText("A", OnePass("") + " Fallback \"A\""), loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(std::vector<std::string> { "can't fallback to the same shader name 'A'" }, messages);
    EXPECT_TRUE(MakeShader(ShaderText("A", OnePass("") + " Fallback \"A\""))->GetParsedForm()->fallbackName.empty());
}

TEST_F(ShaderConversionTest, AShaderWithNoUsableSubShaderWarnsUnlessFallbackIsOff)
{
    // The pass sets state but has no program, so it can't make the sub-shader usable.
    const std::string noPrograms = "SubShader { Pass { ZWrite Off } }";
    // Starts as true so that the false expected below must come from the call.
    bool loaded = true;
    EXPECT_EQ(std::vector<std::string> { "Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)" },
              LoadMessages(ShaderText("Test/NoPrograms", noPrograms), loaded));
    EXPECT_FALSE(loaded);
    // Fallback Off silences the warning but does not make the shader load.
    EXPECT_TRUE(LoadMessages(ShaderText("Test/NoPrograms", noPrograms + " Fallback Off"), loaded).empty());
    EXPECT_FALSE(loaded);
}

TEST_F(ShaderConversionTest, UsePassCopiesThePassByItsUpperCaseNameFromTheLastSlash)
{
    ScriptMapper& mapper = InstallScriptMapper();
    // The pass is declared as Forward and asked for as FORWARD: declared names are stored in upper
    // case, while the name in UsePass is taken as written.
    Shader* source = MakeShader(ShaderText("Lib/Lit Things", OnePass("Name \"Forward\"")));
    mapper.AddShader(source, "Lib/Lit Things");

    // The split is at the last slash, giving "Lib/Lit Things" and "FORWARD", so shader names may
    // contain slashes themselves.
    Shader* user = MakeShader(ShaderText("Test/User", "SubShader { UsePass \"Lib/Lit Things/FORWARD\" }"));
    ASSERT_TRUE(user->IsSupported());
    EXPECT_EQ(&PassOf(*source), &PassOf(*user)) << "the pass is shared, not copied";
    // One reference belongs to each of the two shaders, so a change to the shared pass would show
    // in both.
    EXPECT_EQ(2, PassOf(*source).GetRefCount());
    ASSERT_EQ(1u, user->GetDependencies().size());
    EXPECT_EQ(source->GetInstanceID(), user->GetDependencies()[0].GetInstanceID());

    // Lower case names no pass: the sub-shader is dropped and nothing else is left.
    Shader* lower = MakeShader(ShaderText("Test/Lower", "SubShader { UsePass \"Lib/Lit Things/forward\" } " + OnePass("Name \"Own\"")));
    // The sub-shader with UsePass is gone, so index 0 is now the one written second, whose pass
    // Own is stored as OWN.
    ASSERT_EQ(1u, lower->GetParsedForm()->subShaders.size());
    EXPECT_EQ("OWN", PassOf(*lower).name);
}

TEST_F(ShaderConversionTest, UsePassWithoutAShaderPartReportsAndDropsTheSubShader)
{
    // The first text has no slash; the second has one at the very start, which leaves the shader
    // part empty. Both give the same message.
    for (const char* text : { "NoSlashHere", "/LEADING" })
    {
        bool loaded = true;
        const auto messages = LoadMessages(ShaderText("Test/Use", std::string("SubShader { UsePass \"") + text + "\" } Fallback Off"), loaded);
        EXPECT_FALSE(loaded) << text;
        EXPECT_EQ(std::vector<std::string> { std::string("UsePass: unable to separate shader/passname part in '") + text + "'" },
                  messages);
    }
}

TEST_F(ShaderConversionTest, UsePassOfALongShaderNameOrAShaderWithoutSubShadersFindsNothing)
{
    ScriptMapper& mapper = InstallScriptMapper();
    const std::string longName(300, 'n');
    // The pass name is already in upper case, so the 300-character shader name is the one unusual
    // thing in this lookup.
    mapper.AddShader(MakeShader(ShaderText(longName, OnePass("Name \"P\""))), longName.c_str());
    Shader* user = MakeShader(ShaderText("Test/Long", "SubShader { UsePass \"" + longName + "/P\" }"));
    EXPECT_TRUE(user->IsSupported()) << "any length of shader name is looked up";

    // The mapper finds this shader, but it has no sub-shader to take a pass from, so the shader
    // that uses it ends up unsupported.
    Shader* empty = MakeShader(ShaderText("Test/Empty", "Fallback Off"));
    mapper.AddShader(empty, "Test/Empty");
    EXPECT_FALSE(MakeShader(ShaderText("Test/UsesEmpty", "SubShader { UsePass \"Test/Empty/P\" }"))->IsSupported());
}

TEST_F(ShaderConversionTest, LightingOnMarksAPassWithoutLightModeAsVertexLit)
{
    // Both passes turn lighting on. The first has no LightMode and gets Vertex; the second shows
    // that a tag written in the text is not overwritten.
    Shader* shader = MakeShader(ShaderText("Test/Lit", OnePass("Lighting On") +
                                                            OnePass("Lighting On Tags { \"LightMode\" = \"ForwardBase\" }")));
    ASSERT_EQ(2u, shader->GetParsedForm()->subShaders.size());
    EXPECT_EQ("Vertex", TagText(PassOf(*shader, 0).tags, ShaderTagNames::kLightMode));
    EXPECT_EQ("ForwardBase", TagText(PassOf(*shader, 1).tags, ShaderTagNames::kLightMode));
}

TEST_F(ShaderConversionTest, AShadowCastersLiteralOffsetOfOneIsDropped)
{
    const std::string caster = "Tags { \"LightMode\" = \"ShadowCaster\" } ";
    Shader* shader = MakeShader(ShaderText("Test/Offsets", "Properties { _F (\"f\", Float) = 1 _U (\"u\", Float) = 1 }\n" +
                                                               OnePass(caster + "Offset 1, 1") + OnePass(caster + "Offset [_F], [_U]") +
                                                               OnePass("Offset 1, 1")));
    ASSERT_EQ(3u, shader->GetParsedForm()->subShaders.size());
    auto offsets = [&](size_t subShader) {
        // Each offset is a value and a reference: -1 marks a literal, anything else is the ID of
        // the property that supplies the value.
        const FloatVal* raster = PassOf(*shader, subShader).state.raster;
        return std::vector<float> { raster[PassState::kDepthBiasSlope].val, float(raster[PassState::kDepthBiasSlope].ref),
                                    raster[PassState::kDepthBiasUnits].val, float(raster[PassState::kDepthBiasUnits].ref) };
    };
    // A literal 1, 1 in a shadow caster becomes 0, 0. The second caster keeps its references
    // although both properties default to 1, since the defaults play no part here. The third pass
    // has the same literal but is no caster, so it keeps 1, 1.
    EXPECT_EQ((std::vector<float> { 0, -1, 0, -1 }), offsets(0));
    EXPECT_EQ((std::vector<float> { 0, float(Id("_F")), 0, float(Id("_U")) }), offsets(1));
    EXPECT_EQ((std::vector<float> { 1, -1, 1, -1 }), offsets(2));
}

TEST_F(ShaderConversionTest, ColourDefaultsAreLinearisedAndVectorDefaultsOnlyWhenMarkedGamma)
{
    shadertest::ColorSpaceFacts linear;
    linear.colorSpace = 1;
    // The facts must be installed before the shader loads for its defaults to be converted. They
    // live on this stack frame, so the pointer is taken back at the end of the test.
    InstallGfxDeviceHostFacts(&linear);
    Shader* shader = MakeShader(ShaderText("Test/Defaults", "Properties { _C (\"c\", Color) = (0.5, 0, 0, 0.5)\n"
                                                            " _V (\"v\", Vector) = (0.5, 0, 0, 0.5)\n"
                                                            " [Gamma] _G (\"g\", Vector) = (0.5, 0, 0, 0.5) }\n" +
                                                                OnePass("")));
    const ShaderPropertySheet& defaults = *shader->GetParsedForm()->GetDefaultProperties();
    auto stored = [&](const char* name) {
        return defaults.ValueAt<Vector4f>(uint32_t(defaults.FindVectorValueOffset(Id(name))));
    };
    // The sRGB curve gives ((0.5 + 0.055) / 1.055) ^ 2.4, about 0.214. The plain vector stays at
    // 0.5, and the one marked Gamma is converted like the colour.
    EXPECT_NEAR(0.2140411f, stored("_C").x, 1e-6f);
    EXPECT_FLOAT_EQ(0.5f, stored("_C").w) << "alpha stays";
    EXPECT_FLOAT_EQ(0.5f, stored("_V").x);
    EXPECT_NEAR(0.2140411f, stored("_G").x, 1e-6f);
    InstallGfxDeviceHostFacts(nullptr);
}

TEST_F(ShaderConversionTest, TheStencilReferencePropertyJoinsThePassProperties)
{
    Shader* shader = MakeShader(ShaderText("Test/Stencil", "Properties { _Ref (\"r\", Float) = 2 }\n" +
                                                               OnePass("Stencil { Ref [_Ref] Comp Equal Pass Replace }")));
    const Pass& pass = PassOf(*shader);
    // The binary search relies on the pass properties being sorted by ID; a property added for the
    // stencil reference must keep that order.
    EXPECT_TRUE(std::binary_search(pass.properties.begin(), pass.properties.end(), Id("_Ref")));
    // Comp and Pass are written without a front or back variant, and their values are read from
    // the first stencil group.
    const FloatVal* both = &pass.state.stencil[PassState::kStencilGroups];
    EXPECT_EQ(3.0f, both[PassState::kStencilCompare].val) << "Equal";
    EXPECT_EQ(2.0f, both[PassState::kStencilPassOp].val) << "Replace";
}
}
