/*
 * Tests how ParsedShader chooses sub-shaders and derives its settings from their tags.
 * AddSubShader builds sub-shaders from drawable passes, then PostLoad picks the active one, fills
 * the per-render-path choice and reads the tags, all of which the tests inspect. The last test
 * calls ResolveDependencies instead, to check the removal of unusable sub-shaders and the
 * collection of properties that drive render state.
 */
#include <limits>
#include <memory>

#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
class ParsedShaderTest : public GlazeworkTest
{
protected:
    void TearDown() override
    {
        // The LOD limit is global, so the value one test sets would otherwise carry over into the
        // next.
        SetGlobalMaximumShaderLOD(std::numeric_limits<int32_t>::max());
        // The shader has to go before the base class tears down the device and the tag and name
        // tables.
        owned.reset();
        GlazeworkTest::TearDown();
    }
    // A sub-shader of one pass per light mode (null: an ALWAYS pass), appended to the shader.
    SubShader& AddSubShader(int32_t lod, std::initializer_list<const char*> lightModes)
    {
        SubShader* subShader = QUORL_NEW(SubShader, kMemShader);
        subShader->lod = lod;
        for (const char* lightMode : lightModes)
        {
            subShader->AddPass(MakeDrawablePass(lightMode));
            subShader->passes.back()->SetupLightMode();
        }
        // The list stores pointers, so the returned reference stays valid when later calls make
        // the list grow.
        shader.subShaders.push_back(subShader);
        return *subShader;
    }
    // One entry per render path, holding the index of the chosen sub-shader or -1 for none.
    std::vector<int32_t> RenderPathChoice() const
    {
        return std::vector<int32_t>(std::begin(shader.renderPathSubShader), std::end(shader.renderPathSubShader));
    }

    // Destroyed while the device exists.
    std::unique_ptr<ParsedShader> owned = std::make_unique<ParsedShader>();
    // Must be declared after the pointer it is bound to, since members are initialised in
    // declaration order.
    ParsedShader& shader = *owned;
};

TEST_F(ParsedShaderTest, SubShadersAboveTheLodLimitAreNotChosen)
{
    AddSubShader(300, { "ForwardBase" });
    AddSubShader(200, { "Vertex" });
    shader.maximumLOD = 250;
    shader.PostLoad();
    // Sub-shader 0 has LOD 300, above the limit of 250, so the choice falls on index 1 with LOD
    // 200.
    EXPECT_EQ(1, shader.activeSubShader);
    EXPECT_EQ(RenderPathChoice(), (std::vector<int32_t> { 1, -1, -1, -1, -1, -1 }));
    EXPECT_TRUE(shader.usesClassicPaths);
}

TEST_F(ParsedShaderTest, AnEarlierSubShaderForALowerGroupKeepsLaterOnesFromHigherGroups)
{
    AddSubShader(100, { "Vertex", "ForwardBase" });
    AddSubShader(100, { "Deferred" });
    shader.PostLoad();
    EXPECT_EQ(0, shader.activeSubShader);
    // Sub-shader 0 serves entries 0 and 2 through its Vertex and ForwardBase passes. The deferred
    // one comes later in the list and is chosen for no path, so order outweighs the group.
    EXPECT_EQ(RenderPathChoice(), (std::vector<int32_t> { 0, -1, 0, -1, -1, -1 }));
}

TEST_F(ParsedShaderTest, WhenEverySubShaderIsAboveTheGlobalLimitTheFirstIsActive)
{
    AddSubShader(300, { "ForwardBase" });
    AddSubShader(400, { "ForwardBase" });
    SetGlobalMaximumShaderLOD(100);
    shader.PostLoad();
    EXPECT_EQ(0, shader.activeSubShader);
    // The active index falls back to 0, but no render path gets a sub-shader.
    EXPECT_EQ(RenderPathChoice(), (std::vector<int32_t>(6, -1)));
}

TEST_F(ParsedShaderTest, ActiveTagsGiveQueueProjectorAndBatching)
{
    SubShader& active = AddSubShader(0, { nullptr });
    active.tags[ShaderTagNames::kQueue] = Tag("Transparent-100");
    active.tags[ShaderTagNames::kIgnoreProjector] = Tag("TRUE");
    active.tags[Tag("DisableBatching")] = Tag("LodFading");
    SubShader& later = AddSubShader(0, { nullptr });
    later.tags[Tag("RenderType")] = Tag("Opaque");
    shader.PostLoad();
    // Transparent is 3000, and the tag's offset of -100 gives 2900.
    EXPECT_EQ(2900, shader.renderQueue);
    EXPECT_TRUE(shader.ignoreProjector);
    EXPECT_EQ(kBatchingDisabledWhileLodFading, shader.batchingMode);
    // With true the lookup stays in the active sub-shader, which lacks the tag. With false it goes
    // on to the others and finds Opaque.
    EXPECT_EQ(-1, shader.GetTag(Tag("RenderType"), true));
    EXPECT_EQ(Tag("Opaque"), shader.GetTag(Tag("RenderType"), false));
    EXPECT_EQ(2900, shader.GetRenderQueue(1));
}

TEST_F(ParsedShaderTest, AnUndefinedQueueLogsAndKeepsGeometry)
{
    SubShader& active = AddSubShader(0, { nullptr });
    active.tags[ShaderTagNames::kQueue] = Tag("GeometryX");
    frametest::LogCapture log;
    shader.PostLoad();
    EXPECT_EQ(2000, shader.renderQueue);
    // A single PostLoad reports the bad name twice, and the exact list pins that count.
    EXPECT_EQ(frametest::LogCapture::Messages(),
              (std::vector<std::string> { "Undefined Queue: 'GeometryX'", "Undefined Queue: 'GeometryX'" }));
}

TEST_F(ParsedShaderTest, RemovalDropsUnusableSubShadersAndCollectsStateProperties)
{
    AddSubShader(0, { nullptr });
    SubShader& unusable = AddSubShader(0, { nullptr });
    // This pass has no programs, and it makes its sub-shader unusable although the first pass
    // there is drawable.
    Pass* broken = Pass::Create(kPassNormal);
    unusable.AddPass(broken);
    SubShader& blended = AddSubShader(0, { nullptr });
    blended.passes[0]->state.blend[PassState::kSrcFactor] = FloatVal::Property(Id("_SrcBlend"));
    ShaderPropertySheet* defaults = QUORL_NEW(ShaderPropertySheet, kMemShader);
    defaults->SetFloat(Id("_SrcBlend"), 5.0f);
    shader.SetDefaultProperties(defaults);

    dynamic_array<int32_t> dependencyList(kMemShader);
    shader.ResolveDependencies(dependencyList, false);
    ASSERT_EQ(2u, shader.subShaders.size());
    // The blended sub-shader moves from index 2 to 1 once the unusable one is removed.
    EXPECT_EQ(&blended, shader.subShaders[1]);
    EXPECT_EQ(std::vector<int32_t>(shader.stateProperties.begin(), shader.stateProperties.end()),
              (std::vector<int32_t> { Id("_SrcBlend") }));
    EXPECT_FALSE(blended.passes[0]->state.perDraw);
}
}
