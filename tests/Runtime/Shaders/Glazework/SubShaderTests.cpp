/*
 * Checks how a subshader judges, removes and summarises its passes. Tags are first turned into a
 * light mode and flags on each pass by SetupLightMode, and SummarizePasses then derives the render
 * paths, shadow settings and queue from them. Removal depends on the light mode of the broken
 * pass: some passes go alone, some take others with them, and some make the whole subshader
 * unusable. Passes are reference counted, so the copy and collection tests also check who holds
 * them.
 */
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "TestSupport/ConsoleCapture.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
class SubShaderTest : public GlazeworkTest
{
protected:
    // A pass that the device cannot run: it has no fragment program.
    Pass* MakeFragmentlessPass(const char* lightMode)
    {
        Pass* pass = Pass::Create(kPassNormal);
        pass->name = "BROKEN";
        GiveProgram(*pass, kProgramStageVertex, MakeProgram(kProgramStageVertex, { { "vertex", {} } }));
        // A null light mode leaves the pass untagged, which one of the removal tests relies on.
        if (lightMode != nullptr)
            pass->tags[ShaderTagNames::kLightMode] = Tag(lightMode);
        return pass;
    }
    static std::vector<PassLightMode> LightModes(const SubShader& subShader)
    {
        std::vector<PassLightMode> modes;
        for (const Pass* pass : subShader.passes)
            modes.push_back(pass->GetLightMode());
        return modes;
    }
};

TEST_F(SubShaderTest, LightModeTagsSetTheModeAndUnknownOnesLogAndActAsAlways)
{
    Pass* pass = Pass::Create(kPassNormal);
    pass->tags[ShaderTagNames::kLightMode] = Tag("ForwardBase");
    pass->SetupLightMode();
    EXPECT_EQ(kPassLightModeForwardBase, pass->GetLightMode());

    frametest::LogCapture log;
    // "Forward" is only the beginning of known names such as ForwardBase. The tag must match in
    // full, so this one is logged and treated as Always.
    pass->tags[ShaderTagNames::kLightMode] = Tag("Forward");
    pass->SetupLightMode();
    EXPECT_EQ(kPassLightModeAlways, pass->GetLightMode());
    EXPECT_EQ(frametest::LogCapture::Messages(), (std::vector<std::string> { "Invalid lightMode: Forward" }));
    pass->Release();
}

TEST_F(SubShaderTest, PassFlagsAreFoundAsWordsInsideTheTagValues)
{
    Pass* pass = Pass::Create(kPassNormal);
    pass->tags[ShaderTagNames::kRequireOptions] = Tag("needs SoftVegetation here");
    pass->tags[ShaderTagNames::kPassFlags] = Tag("OnlyDirectional");
    pass->SetupLightMode();
    EXPECT_EQ(kPassFlagSoftVegetation | kPassFlagOnlyDirectional, pass->GetPassFlags());
    // SetupLightMode works the flags out anew on each call, so erasing the tag drops its flag
    // while the other remains.
    pass->tags.erase(ShaderTagNames::kPassFlags);
    pass->SetupLightMode();
    EXPECT_EQ(kPassFlagSoftVegetation, pass->GetPassFlags());
    pass->Release();
}

TEST_F(SubShaderTest, APassWithoutVertexOrFragmentProgramIsUnsupportedAndSaysWhy)
{
    SetCurrentShaderName("Custom/Thing");
    Pass* noFragment = MakeFragmentlessPass(nullptr);
    Pass* noVertex = Pass::Create(kPassNormal);
    noVertex->name = "EMPTY";
    ConsoleCapture console;
    EXPECT_FALSE(noFragment->IsSupported());
    EXPECT_FALSE(noVertex->IsSupported());
    // Each warning arrives as two console texts, a prefix and the message. The second pass has no
    // programs at all, but only the missing vertex shader is named.
    EXPECT_EQ(console.Texts(), (std::vector<std::string> {
                                   "WARNING: Shader ", "Unsupported: 'Custom/Thing' - Pass 'BROKEN' has no fragment shader\n",
                                   "WARNING: Shader ", "Unsupported: 'Custom/Thing' - Pass 'EMPTY' has no vertex shader\n" }));
    Pass* placeholder = Pass::Create(kPassUsePlaceholder);
    EXPECT_FALSE(placeholder->IsSupported());
    for (Pass* pass : { noFragment, noVertex, placeholder })
        pass->Release();
}

TEST_F(SubShaderTest, AnUnsupportedForwardAddPassTakesTheForwardBasePassWithIt)
{
    SetCurrentShaderName("Lit");
    SubShader subShader;
    subShader.AddPass(MakeDrawablePass("ForwardBase"));
    subShader.AddPass(MakeFragmentlessPass("ForwardAdd"));
    ConsoleCapture console;
    // The broken ForwardAdd pass also removes the working ForwardBase pass. Nothing is left, so
    // the result is false.
    EXPECT_FALSE(subShader.RemoveUnsupportedPasses());
    EXPECT_EQ(0, subShader.GetPassCount());
    EXPECT_EQ(console.Texts().back(), "Unsupported: 'Lit' - All passes removed\n");
}

TEST_F(SubShaderTest, AnUnsupportedShadowCasterIsRemovedAlone)
{
    SubShader subShader;
    subShader.AddPass(MakeDrawablePass("ForwardBase"));
    subShader.AddPass(MakeFragmentlessPass("ShadowCaster"));
    subShader.AddPass(MakeDrawablePass("Meta"));
    subShader.shadowCasterPass = 1;
    ConsoleCapture console;
    EXPECT_TRUE(subShader.RemoveUnsupportedPasses());
    EXPECT_EQ(LightModes(subShader), (std::vector<PassLightMode> { kPassLightModeForwardBase, kPassLightModeMeta }));
    // Meta has moved up to index 1, where the shadow caster was. The stored index must become -1,
    // or it would point at the wrong pass.
    EXPECT_EQ(-1, subShader.shadowCasterPass);
}

TEST_F(SubShaderTest, AnUnsupportedUntaggedOrVertexLitPassMakesTheSubShaderUnusableAsItIs)
{
    // The cast gives both list elements the same type, which the loop's braced list needs.
    for (const char* lightMode : { static_cast<const char*>(nullptr), "Vertex" })
    {
        SubShader subShader;
        subShader.AddPass(MakeDrawablePass("ForwardBase"));
        subShader.AddPass(MakeFragmentlessPass(lightMode));
        ConsoleCapture console;
        EXPECT_FALSE(subShader.RemoveUnsupportedPasses());
        // Both passes are still there: the call reports failure without removing anything.
        EXPECT_EQ(2, subShader.GetPassCount());
    }
}

TEST_F(SubShaderTest, SummaryOfAlwaysPassesServesVertexAndForwardAndReadsShadowTags)
{
    SubShader subShader;
    subShader.AddPass(MakeDrawablePass());
    subShader.AddPass(MakeDrawablePass("ShadowCaster"));
    subShader.tags[ShaderTagNames::kForceNoShadowCasting] = Tag("True");
    subShader.tags[ShaderTagNames::kQueue] = Tag("Transparent+1");
    // The light modes must be set up before the summary, which works from them and not from the
    // raw tags.
    for (Pass* pass : subShader.passes)
        pass->SetupLightMode();
    subShader.SummarizePasses();
    // 5 is binary 101, two render path bits: the untagged pass serves both vertex and forward
    // rendering.
    EXPECT_EQ(5u, subShader.renderPathMask);
    // The mask of ALWAYS passes comes after the passes were looked at.
    EXPECT_FALSE(subShader.usesClassicPaths);
    EXPECT_EQ(1, subShader.shadowCasterPass);
    EXPECT_FALSE(subShader.castsShadows);
    // Transparent is 3000, and the +1 makes it 3001.
    EXPECT_EQ(3001, subShader.renderQueue);

    SubShader copy(subShader);
    // The copy keeps the passes and the shadow caster index, but its path mask and queue return to
    // their unset values, 0 and -1.
    EXPECT_EQ(0u, copy.renderPathMask);
    EXPECT_EQ(-1, copy.renderQueue);
    EXPECT_FALSE(copy.castsShadows);
    EXPECT_EQ(1, copy.shadowCasterPass);
    // The passes are shared and not cloned, so each subshader holds one reference.
    EXPECT_EQ(2, copy.passes[0]->GetRefCount());
}

TEST_F(SubShaderTest, ForwardAddPassesReportShadowsFromTheirTag)
{
    SubShader subShader;
    subShader.AddPass(MakeDrawablePass("ForwardBase"));
    subShader.AddPass(MakeDrawablePass("ForwardAdd"));
    // The built-in id is stored directly here; tag values are ids, the same kind of number that
    // Tag returns for a text.
    subShader.passes[1]->tags[ShaderTagNames::kShadowSupport] = ShaderTagNames::kTrue;
    subShader.passes[0]->tags[ShaderTagNames::kPassFlags] = Tag("OnlyDirectional");
    for (Pass* pass : subShader.passes)
        pass->SetupLightMode();
    subShader.SummarizePasses();
    EXPECT_EQ(1u << kRenderPathForward, subShader.renderPathMask);
    EXPECT_TRUE(subShader.hasForwardAdd);
    EXPECT_TRUE(subShader.forwardAddShadows);
    EXPECT_TRUE(subShader.forwardBaseOnlyDirectional);
}

TEST_F(SubShaderTest, PassesAreCollectedByTheirExactName)
{
    dynamic_array<Pass*> source(kMemShader);
    for (const char* name : { "BASE", "base", "BASE" })
    {
        source.push_back(Pass::Create(kPassNormal));
        source.back()->name = name;
    }
    SubShader collected;
    SubShader::CollectPassesByName(source, "BASE", collected);
    // "base" is left out: pass names are compared with case, unlike tag texts.
    ASSERT_EQ(2, collected.GetPassCount());
    EXPECT_EQ(source[0], collected.passes[0]);
    EXPECT_EQ(source[2], collected.passes[1]);
    for (Pass* pass : source)
        pass->Release();
    // Collecting took a reference of its own, so the passes outlive the release of the source's
    // references.
    EXPECT_EQ(1, collected.passes[0]->GetRefCount());
}
}
