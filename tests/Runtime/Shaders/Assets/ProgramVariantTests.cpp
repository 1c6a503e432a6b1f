#include <algorithm>
#include <memory>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/ProgramVariants.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"

namespace assettest
{
namespace
{
class ProgramVariantTest : public AssetTest
{
protected:
    std::unique_ptr<SubProgram> Make(const ParserSubProgram& record)
    {
        return std::unique_ptr<SubProgram>(MakeVariant(record, &properties, nullptr));
    }
    static const GpuProgramParameterLayout& LayoutOf(const SubProgram& variant)
    {
        return *variant.GetParameters().GetLayout();
    }

    dynamic_array<int32_t> properties = dynamic_array<int32_t>(kMemDynamicArray);
};
}

TEST_F(ProgramVariantTest, StereoBufferSizesAreCheckedAfterRoundingToSixteen)
{
    ParserSubProgram record;
    record.AddConstantBuffer("QuorlStereoGlobals", 950);
    record.AddConstantBuffer("QuorlStereoEyeIndex", 20);
    record.AddConstantBuffer("Custom", 4);
    std::unique_ptr<SubProgram> variant = Make(record);
    const auto& buffers = LayoutOf(*variant).constantBuffers;
    ASSERT_EQ(3u, buffers.size());
    EXPECT_EQ(960, buffers[0].size);
    EXPECT_TRUE(buffers[0].packedElsewhere);
    EXPECT_EQ(32, buffers[1].size);
    EXPECT_FALSE(buffers[1].packedElsewhere);
    EXPECT_EQ(16, buffers[2].size);
    EXPECT_EQ(std::vector<std::string> { "Expected size of QuorlStereoEyeIndex constant buffer is 16, but found 32 in shader "
                                         "'<unknown shader>'. Stereo rendering may not work." },
              LoggedMessages());

    LoggedMessages().clear();
    ParserSubProgram oversized;
    oversized.AddConstantBuffer("QuorlStereoGlobals", 970);
    Make(oversized);
    EXPECT_EQ(std::vector<std::string> { "Expected size of QuorlStereoGlobals constant buffer is 960, but found 976 in shader "
                                         "'<unknown shader>'. Stereo rendering may not work." },
              LoggedMessages());
}

TEST_F(ProgramVariantTest, ParametersGoToTheirGroupsAndTheLaterBindingOfABufferWins)
{
    ParserSubProgram record;
    record.AddValueParameter("_Global", 0, 0, kParserValueFloat, 4);
    record.AddConstantBuffer("Block", 32);
    record.AddValueParameter("_InBlock", 16, 0, kParserValueFloat, 4);
    record.AddMatrixParameter("_BlockMatrix", 0, 0, kParserValueFloat, 4);
    record.AddConstantBufferBinding("Block", 1);
    record.AddConstantBufferBinding("Other", 7);
    record.AddConstantBufferBinding("Block", 3);
    record.AddTexture("_MainTex", 0, -1, 2);
    std::unique_ptr<SubProgram> variant = Make(record);
    const GpuProgramParameterLayout& layout = LayoutOf(*variant);
    ASSERT_EQ(1u, layout.constantBuffers.size());
    EXPECT_EQ(3, layout.constantBuffers[0].bindIndex);
    EXPECT_EQ(2u, layout.constantBuffers[0].members.values.size());
    EXPECT_EQ(1u, layout.globals.values.size());
    EXPECT_EQ(1u, layout.textures.size());
    for (const char* name : { "_Global", "_InBlock", "_MainTex" })
        EXPECT_TRUE(std::binary_search(properties.begin(), properties.end(), Id(name))) << name;
}

TEST_F(ProgramVariantTest, VertexInputsComeFromTheRecordOrDefaultToPositionInSlotZero)
{
    ParserSubProgram bare;
    std::unique_ptr<SubProgram> variant = Make(bare);
    const VertexChannelBinding& binding = variant->GetChannelBinding();
    EXPECT_EQ(1u, binding.targetMask);
    EXPECT_EQ(kVertexChannelPosition, binding.sourceChannel[0]);
    EXPECT_EQ(kVertexInputUnbound, binding.sourceChannel[1]);

    ParserSubProgram bound;
    bound.channelBindings.Bind(kVertexChannelNormal, 2);
    std::unique_ptr<SubProgram> withNormal = Make(bound);
    EXPECT_EQ(1u << 2, withNormal->GetChannelBinding().targetMask);
    EXPECT_EQ(kVertexChannelNormal, withNormal->GetChannelBinding().sourceChannel[2]);
}

TEST_F(ProgramVariantTest, AProgramTypeTheDeviceCannotRunGivesNoVariantSilently)
{
    ParserSubProgram metal;
    metal.programType = kGpuProgramMetalFragment;
    EXPECT_EQ(nullptr, Make(metal));
    EXPECT_TRUE(LoggedMessages().empty());

    ParserSubProgramList records = { &metal };
    Program* program = MakeProgram(records, kProgramStageFragment, 7, &properties, nullptr);
    EXPECT_EQ(0u, program->GetVariantCount());
    EXPECT_EQ(7, program->GetGpuProgramID());
    program->Release();
}

TEST_F(ProgramVariantTest, APlatformWordGivesTheGlslTypeItsTextIsFor)
{
    EXPECT_EQ(kGpuProgramGlslES3, ProgramTypeOfPlatform("gles3 "));
    EXPECT_EQ(kGpuProgramGlslES2, ProgramTypeOfPlatform("gles hw_tier01 "));
    EXPECT_EQ(kGpuProgramGlslCore32, ProgramTypeOfPlatform("glcore "));
    EXPECT_EQ(kGpuProgramUnknown, ProgramTypeOfPlatform("d3d11 "));
}
}
