/*
 * Checks what applying a pass does to the device, using a device that records its calls.
 * Placeholder passes must only be counted and must empty the caller's record of chosen variants,
 * while a normal pass must bind its programs and state objects and return its vertex inputs. The
 * last test applies one pass under alternating keyword sets and compares the bound programs, to
 * show that variants are created once and then reused.
 */
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
class PassApplyTest : public GlazeworkTest
{
protected:
    int32_t PassApplications() const { return device->GetFrameStats().furtherCounters[kStatsPassApplications]; }
    static void FillWithGarbage(StageVariants& variants)
    {
        // The address is never dereferenced. It only has to differ from null, so that a null found
        // later proves Apply wrote the slot.
        for (SubProgram*& variant : variants)
            variant = reinterpret_cast<SubProgram*>(uintptr_t(0x10));
    }
};

TEST_F(PassApplyTest, GrabAndUsePassPlaceholdersOnlyClearTheRecordAndCount)
{
    for (PassKind kind : { kPassGrab, kPassUsePlaceholder })
    {
        Pass* pass = Pass::Create(kind);
        StageVariants chosen;
        FillWithGarbage(chosen);
        const int32_t before = PassApplications();
        EXPECT_EQ(nullptr, pass->Apply(0, nullptr, context, nullptr, 0, nullptr, &chosen));
        EXPECT_EQ(before + 1, PassApplications());
        for (SubProgram* variant : chosen)
            EXPECT_EQ(nullptr, variant);
        pass->Release();
    }
    // Neither kind of placeholder has reached the shader binding call.
    EXPECT_TRUE(device->shaderBindings.empty());
}

TEST_F(PassApplyTest, ANormalPassBindsItsProgramsAndReturnsTheVertexInputs)
{
    Pass* pass = MakeDrawablePass();
    StageVariants chosen;
    const VertexChannelBinding* inputs = pass->Apply(0, nullptr, context, nullptr, 0, nullptr, &chosen);
    ASSERT_NE(nullptr, chosen[kProgramStageVertex]);
    // Apply returns the address of the binding inside the chosen vertex variant, so the pointer is
    // compared and not the contents.
    EXPECT_EQ(&chosen[kProgramStageVertex]->GetChannelBinding(), inputs);
    ASSERT_EQ(1u, device->shaderBindings.size());
    const RecordingTestDevice::ShaderBinding binding = device->shaderBindings[0];
    EXPECT_TRUE(binding.packed);
    EXPECT_TRUE(binding.hasValues);
    EXPECT_EQ(chosen[kProgramStageVertex]->GetGpuProgram(), binding.program);
    EXPECT_EQ(&chosen[kProgramStageVertex]->GetParameters(), binding.parameters);
    // Key 0 selects the first entry of stateObjects, the set made at load time.
    EXPECT_EQ(pass->state.stateObjects[0].blend, device->blendState);
    EXPECT_EQ(pass->state.stateObjects[0].raster, device->rasterState);
    EXPECT_EQ(1, PassApplications());

    // With packing switched off the same program is bound again, this time unpacked. The null last
    // argument shows that the record of chosen variants is optional.
    device->SetPacksParameterValues(false);
    pass->Apply(0, nullptr, context, nullptr, 0, nullptr, nullptr);
    ASSERT_EQ(2u, device->shaderBindings.size());
    EXPECT_FALSE(device->shaderBindings[1].packed);
    EXPECT_EQ(binding.program, device->shaderBindings[1].program);
    pass->Release();
}

TEST_F(PassApplyTest, AlternatingKeywordSetsCreateNoProgramAfterTheFirstOfEach)
{
    Pass* pass = MakeDrawablePass();
    // This replaces the vertex program that MakeDrawablePass supplied; its fragment program stays.
    GiveProgram(*pass, kProgramStageVertex,
                MakeProgram(kProgramStageVertex, { { "plain", {} }, { "with A", Keywords({ 40 }) } }));
    const ShaderKeywordSet sets[] = { {}, Keywords({ 40 }) };
    std::vector<GpuProgram*> bound;
    for (int round = 0; round < 2; ++round)
    {
        for (const ShaderKeywordSet& keywords : sets)
        {
            context.keywords = keywords;
            pass->Apply(0, nullptr, context, nullptr, 0, nullptr, nullptr);
            bound.push_back(device->shaderBindings.back().program);
        }
        if (round == 0)
        {
            // Two vertex variants and one fragment variant make three. The second round must leave
            // this number alone.
            EXPECT_EQ(3, device->createdProgramCount);
        }
    }
    EXPECT_EQ(3, device->createdProgramCount);
    EXPECT_NE(bound[0], bound[1]);
    // The rounds push plain, A, plain, A, so entries 0 and 2 belong to the empty set and entries 1
    // and 3 to keyword 40.
    EXPECT_EQ(bound[0], bound[2]);
    EXPECT_EQ(bound[1], bound[3]);
    pass->Release();
}
}
