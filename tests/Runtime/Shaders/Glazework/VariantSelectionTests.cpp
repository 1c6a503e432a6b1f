/*
 * Checks how a program picks the variant for a requested keyword set and what a pass does when the
 * device rejects it. Choices are cached per requested set, while a rejection is not: its keyword
 * set is excluded and the next request looks further. When a pass finds nothing usable, it takes
 * the variants of the shared error shader, if there is one, marks itself unsupported and schedules
 * work on a pending list. The error shader and those lists are shared through Shader, so each test
 * has to leave them empty.
 */
#include <memory>

#include "Runtime/Shaders/Shader.h"
#include "TestSupport/ConsoleCapture.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
constexpr int kKeywordA = 40;
constexpr int kKeywordB = 41;

class VariantSelectionTest : public GlazeworkTest
{
protected:
    void TearDown() override
    {
        // The shared pointer is cleared before the shader it points to is destroyed, and both
        // happen before the base class takes the device down.
        Shader::SetSharedErrorForm(nullptr);
        errorShader.reset();
        // The pending lists outlive a test. What is left on them would be counted by the next one.
        dynamic_array<int32_t> drained(kMemShader);
        Shader::TakePendingSubShaderRechecks(drained);
        Shader::TakePendingErrorReplacements(drained);
        GlazeworkTest::TearDown();
    }
    // The code of the variant chosen for the request.
    static std::string Choose(Program& program, const ShaderKeywordSet& requested)
    {
        ShaderKeywordSet found;
        Program::ChoiceStatus status;
        SubProgram* variant = program.GetSubProgram(requested, found, status);
        if (variant == nullptr)
            return "none";
        // The cast holds because programs made by the test device are FakeGpuProgram objects,
        // which keep the source text as their code.
        return static_cast<FakeGpuProgram*>(variant->GetGpuProgram())->code;
    }
    static size_t PendingRechecks()
    {
        dynamic_array<int32_t> pending(kMemShader);
        // Taking also empties the list, so a second call counts only what was scheduled since.
        Shader::TakePendingSubShaderRechecks(pending);
        return pending.size();
    }
    static size_t PendingReplacements()
    {
        dynamic_array<int32_t> pending(kMemShader);
        Shader::TakePendingErrorReplacements(pending);
        return pending.size();
    }
    // An error shader of one drawable pass, shared as the error form.
    void InstallErrorShader()
    {
        SubShader* subShader = QUORL_NEW(SubShader, kMemShader);
        subShader->AddPass(Pass::Create(kPassNormal));
        Pass& pass = *subShader->passes[0];
        GiveProgram(pass, kProgramStageVertex, MakeProgram(kProgramStageVertex, { { "error vertex", {} } }));
        GiveProgram(pass, kProgramStageFragment, MakeProgram(kProgramStageFragment, { { "error fragment", {} } }));
        errorShader = std::make_unique<ParsedShader>();
        errorShader->subShaders.push_back(subShader);
        // Only a plain pointer is handed over. The fixture stays the owner, so errorShader must
        // live as long as it is shared.
        Shader::SetSharedErrorForm(errorShader.get());
    }
    static std::string CodeOf(const SubProgram* variant)
    {
        return variant == nullptr ? "none" : static_cast<FakeGpuProgram*>(variant->GetGpuProgram())->code;
    }

    // Destroyed while the device exists.
    std::unique_ptr<ParsedShader> errorShader;
};

TEST_F(VariantSelectionTest, TheBestScoringVariantWinsAndTiesKeepTheEarlier)
{
    const ShaderKeywordSet none;
    const ShaderKeywordSet a = Keywords({ kKeywordA });
    const ShaderKeywordSet b = Keywords({ kKeywordB });
    const ShaderKeywordSet ab = Keywords({ kKeywordA, kKeywordB });
    const struct
    {
        std::initializer_list<VariantCode> variants;
        ShaderKeywordSet requested;
        const char* chosen;
    } cases[] = {
        { { { "plain", none }, { "with A", a } }, a, "with A" },
        { { { "plain", none }, { "with A", a } }, none, "plain" },
        { { { "with A", a }, { "with B", b } }, none, "with A" },
        { { { "with A and B", ab }, { "with A", a } }, ab, "with A and B" },
        { { { "with A and B", ab }, { "with A", a } }, b, "with A and B" },
    };
    // An exact match wins. With nothing requested, the A and B variants score the same and the
    // earlier one is kept. A request for B takes the variant with A and B over the one with A
    // alone, which shares nothing with it.
    for (const auto& c : cases)
    {
        // Each case gets a new program, because cached choices would carry over from one to the
        // next.
        Program* program = MakeProgram(kProgramStageVertex, c.variants);
        EXPECT_EQ(c.chosen, Choose(*program, c.requested));
        program->Release();
    }
}

TEST_F(VariantSelectionTest, ChoicesAreCachedPerRequestedSetAlsoWhenNothingWasFound)
{
    Program* program = MakeProgram(kProgramStageVertex, { { "with A", Keywords({ kKeywordA }) } });
    EXPECT_EQ("with A", Choose(*program, Keywords({ kKeywordA })));
    // Excluding the set afterwards does not change a cached choice.
    program->MarkKeywordsUnsupported(Keywords({ kKeywordA }));
    EXPECT_EQ("with A", Choose(*program, Keywords({ kKeywordA })));
    // Nothing is left for a new request; the empty answer is kept even once a variant arrives.
    EXPECT_EQ("none", Choose(*program, Keywords({ kKeywordB })));
    // This variant matches the request exactly, yet the cached empty answer still stands.
    program->AddSubProgram(MakeVariant("with B", Keywords({ kKeywordB })));
    EXPECT_EQ("none", Choose(*program, Keywords({ kKeywordB })));
    program->Release();
}

TEST_F(VariantSelectionTest, ARejectedVariantIsReportedUncachedAndSkippedNextTime)
{
    Program* program = MakeProgram(kProgramStageVertex, { { "plain", {} }, { "unsupported A", Keywords({ kKeywordA }) } });
    ShaderKeywordSet found;
    Program::ChoiceStatus status;
    // The A variant is the best match, but the device rejects it. The status says so, and found
    // names the keyword set of the rejected variant.
    program->GetSubProgram(Keywords({ kKeywordA }), found, status);
    EXPECT_EQ(Program::kChoiceRejected, status);
    EXPECT_EQ(Keywords({ kKeywordA }), found);
    // The same request is searched again because the rejection was not cached. A is now excluded,
    // so the plain variant with its empty set is chosen.
    program->GetSubProgram(Keywords({ kKeywordA }), found, status);
    EXPECT_EQ(Program::kChoiceOk, status);
    EXPECT_EQ(ShaderKeywordSet {}, found);
    program->Release();
}

TEST_F(VariantSelectionTest, TenRejectionsDrawWithTheErrorShaderAndScheduleARecheck)
{
    InstallErrorShader();
    Pass* pass = MakeDrawablePass();
    // Eleven variants, one more than the number of rejections after which the choice gives up.
    // Each has a keyword of its own, so excluding one does not exclude the others.
    Program* rejecting = QUORL_NEW(Program, kMemShader, 11, kProgramStageVertex);
    for (int keyword = 0; keyword < 11; ++keyword)
        rejecting->AddSubProgram(MakeVariant("unsupported", Keywords({ keyword })));
    GiveProgram(*pass, kProgramStageVertex, rejecting);

    StageVariants chosen;
    pass->state.ChooseSubPrograms(nullptr, chosen, context);
    // Both stages come from the error shader, although only the vertex program was at fault:
    // vertex and fragment are replaced together.
    EXPECT_EQ("error vertex", CodeOf(chosen[kProgramStageVertex]));
    EXPECT_EQ("error fragment", CodeOf(chosen[kProgramStageFragment]));
    // Ten rejections lead to a single recheck entry and none on the separate replacement list.
    EXPECT_EQ(1u, PendingRechecks());
    EXPECT_EQ(0u, PendingReplacements());
    // The rejected variants are gone, the one never offered stays. Every rejection also excluded
    // the requested (empty) set in each program, which took the fragment program's only variant.
    EXPECT_EQ(1u, rejecting->GetVariantCount());
    EXPECT_EQ(0u, pass->state.programs[kProgramStageFragment]->GetVariantCount());
    EXPECT_TRUE(pass->state.unsupported);
    pass->Release();
}

TEST_F(VariantSelectionTest, WithoutAnErrorShaderAFailedChoiceLeavesEveryStageEmptyAndStillSchedules)
{
    Pass* pass = MakeDrawablePass();
    GiveProgram(*pass, kProgramStageVertex, MakeProgram(kProgramStageVertex, { { "unsupported", {} } }));
    StageVariants chosen;
    pass->state.ChooseSubPrograms(nullptr, chosen, context);
    // The fragment stage is emptied as well, so a pass never draws with only one half of its
    // programs.
    for (SubProgram* variant : chosen)
        EXPECT_EQ(nullptr, variant);
    EXPECT_TRUE(pass->state.unsupported);
    EXPECT_EQ(1u, PendingRechecks());
    pass->Release();
}

TEST_F(VariantSelectionTest, AProgramWhoseEveryVariantIsRejectedIsNotStored)
{
    Program* program = QUORL_NEW(Program, kMemShader, 1, kProgramStageFragment);
    SubProgram* variant = MakeVariant("unsupported", {});
    // The variant is created before it is added, so the rejection is already known when the
    // program is asked whether it is usable.
    variant->EnsureCreated();
    program->AddSubProgram(variant);
    EXPECT_FALSE(program->IsUsable());
    PassState state;
    state.SetProgram(kProgramStageFragment, program);
    EXPECT_TRUE(state.unsupported);
    // The program was turned away and not kept, so the test still holds its reference and releases
    // it below.
    EXPECT_EQ(nullptr, state.programs[kProgramStageFragment]);
    program->Release();
}

TEST_F(VariantSelectionTest, UnderJobifiedRenderingRejectedVariantsAreKeptAndTheChoiceLogs)
{
    Pass* pass = MakeDrawablePass();
    GiveProgram(*pass, kProgramStageVertex,
                MakeProgram(kProgramStageVertex, { { "plain", {} }, { "unsupported A", Keywords({ kKeywordA }) } }));
    context.keywords = Keywords({ kKeywordA });
    // flagB marks jobified rendering here. The rejected variant is skipped for this choice but
    // stays in the program, and a message is logged.
    context.flagB = true;
    frametest::LogCapture log;
    StageVariants chosen;
    pass->state.ChooseSubPrograms(nullptr, chosen, context);
    EXPECT_EQ("plain", CodeOf(chosen[kProgramStageVertex]));
    // Both variants are still present; the plain one was chosen although A was requested.
    EXPECT_EQ(2u, pass->state.programs[kProgramStageVertex]->GetVariantCount());
    EXPECT_EQ(frametest::LogCapture::Messages(),
              (std::vector<std::string> { "ShaderProgram is unsupported, but because jobified rendering is enabled the "
                                          "ShaderProgram can not be removed." }));

    // Outside jobified rendering the recorded sets are removed.
    pass->state.RemoveUnsupportedVariants();
    // The set recorded during the choice is now acted on, which takes the count from 2 to 1.
    EXPECT_EQ(1u, pass->state.programs[kProgramStageVertex]->GetVariantCount());
    pass->Release();
}

TEST_F(VariantSelectionTest, ALinkedFragmentProgramWithoutVertexVariantDrawsWithTheErrorShader)
{
    InstallErrorShader();
    // This has to be set before any variant creates its program, since it decides the kind of
    // those made afterwards.
    device->programKindOfNewPrograms = kGpuProgramObjectGlsl;
    Pass* pass = Pass::Create(kPassNormal);
    // Only the fragment stage gets a program. One of this linked kind cannot be used without a
    // vertex variant, so the choice fails even though the device accepted it.
    GiveProgram(*pass, kProgramStageFragment, MakeProgram(kProgramStageFragment, { { "linked", {} } }));
    StageVariants chosen;
    pass->state.ChooseSubPrograms(nullptr, chosen, context);
    EXPECT_EQ("error fragment", CodeOf(chosen[kProgramStageFragment]));
    // This failure goes on the replacement list, not on the recheck list that rejected variants
    // use.
    EXPECT_EQ(1u, PendingReplacements());
    pass->Release();
}

TEST_F(VariantSelectionTest, ShadowKeywordsAndPropertyReflectionReachThePass)
{
    device->usedNamesOfNewPrograms = { Id("_Color"), Id("_Alpha") };
    Pass* pass = Pass::Create(kPassNormal);
    Program* program = QUORL_NEW(Program, kMemShader, 1, kProgramStageVertex);
    // The variant is given the pass's property set, which it fills with the names its program
    // uses.
    program->AddSubProgram(MakeVariant("shadowed", Keywords({ 6 }), &pass->properties));
    GiveProgram(*pass, kProgramStageVertex, program);
    // Keyword 6 counts as a shadow keyword. The answer comes from the variants' keyword sets,
    // before any choice is made.
    EXPECT_TRUE(pass->state.UsesShadowKeywords());
    StageVariants chosen;
    // Choosing the variant creates its program, and only then are the used names known and passed
    // on.
    pass->state.ChooseSubPrograms(nullptr, chosen, context);
    std::vector<int32_t> expected { Id("_Color"), Id("_Alpha") };
    // The pass holds its ids in ascending order, which need not be the order in which the names
    // were listed.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, std::vector<int32_t>(pass->properties.begin(), pass->properties.end()));
    pass->Release();
}
}
