#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"

namespace
{
class BuiltinShaderParamsTests : public ::testing::Test
{
protected:
    BuiltinShaderParamsTests() { CreateBuiltinShaderParamNames(); }
    ~BuiltinShaderParamsTests() override { DestroyBuiltinShaderParamNames(); }
};

enum Group
{
    kPerDraw,
    kVector,
    kMatrix,
    kTexture,
};

bool Find(Group group, const char* name, int32_t& index)
{
    switch (group)
    {
        case kPerDraw: return FindPerDrawMatrixParam(name, index);
        case kVector: return FindVectorParam(name, index);
        case kMatrix: return FindMatrixParam(name, index);
        case kTexture: return FindTextureParam(name, index);
    }
    return false;
}

struct LookupCase
{
    Group group;
    const char* name;
    int32_t index;    // -1: not in the group
    int arraySize;    // 0: the group keeps no sizes
};

TEST_F(BuiltinShaderParamsTests, NamesAliasesAndArraysResolve)
{
    const LookupCase cases[] = {
        { kVector, "quorl_LightColor", 0, 8 },
        { kVector, "quorl_LightColor0", 0, 8 },
        { kVector, "quorl_LightColor1", 1, 1 },
        { kVector, "_ShadowOffsets", 45, 4 },
        { kVector, "quorl_CameraWorldClipPlanes", 88, 6 },
        { kVector, "glstate_light3_spotDirection", 19, 1 },
        { kVector, "quorl_ProbeVolumeParams", 121, 1 },
        { kPerDraw, "_Object2World", 2, 0 },
        { kPerDraw, "_World2Object", 3, 0 },
        { kPerDraw, "glstate_matrix_mvp", 0, 0 },
        { kMatrix, "quorl_WorldToShadow", 5, 4 },
        { kMatrix, "_World2Shadow3", 8, 1 },
        { kMatrix, "_LightMatrix0", 14, 1 },
        { kMatrix, "quorl_ProbeVolumeWorldToObject", 17, 1 },
        { kTexture, "white", 0, 0 },
        { kTexture, "gray", 3, 0 },
        { kTexture, "grey", 4, 0 },
        { kTexture, "quorl_ProbeVolumeSHb", 26, 0 },
        { kVector, "_MainTex_ST", -1, 0 },
        { kTexture, "_MainTex", -1, 0 },
        { kMatrix, "quorl_LightColor0", -1, 0 },
        { kVector, "", -1, 0 },
        { kVector, "zzzz", -1, 0 },
    };
    for (const LookupCase& c : cases)
    {
        int32_t index = -1;
        const bool found = Find(c.group, c.name, index);
        EXPECT_EQ(found, c.index >= 0) << c.name;
        if (!found)
            continue;
        EXPECT_EQ(index, c.index) << c.name;
        if (c.group == kVector || c.group == kMatrix)
        {
            const uint16_t size = c.group == kVector ? GetVectorParamArraySize(index) : GetMatrixParamArraySize(index);
            EXPECT_EQ(size, c.arraySize) << c.name;
        }
    }
}

TEST_F(BuiltinShaderParamsTests, EveryNameFindsItsOwnIndex)
{
    for (int32_t i = 0; i < kBuiltinVectorCount; ++i)
    {
        int32_t index = -1;
        EXPECT_TRUE(FindVectorParam(GetVectorParamName(i), index) && index == i) << GetVectorParamName(i);
    }
    for (int32_t i = 0; i < kBuiltinMatrixCount; ++i)
    {
        int32_t index = -1;
        EXPECT_TRUE(FindMatrixParam(GetMatrixParamName(i), index) && index == i) << GetMatrixParamName(i);
    }
    for (int32_t i = 0; i < kBuiltinTextureCount; ++i)
    {
        int32_t index = -1;
        EXPECT_TRUE(FindTextureParam(GetTextureParamName(i), index) && index == i) << GetTextureParamName(i);
    }
}

TEST_F(BuiltinShaderParamsTests, PerDrawMatrixBindingTakesNamesAndAliases)
{
    PerDrawMatrixBindings table;
    EXPECT_TRUE(BindPerDrawMatrixParam(table, "_World2Object", 12, 1, 2, 3));
    EXPECT_FALSE(BindPerDrawMatrixParam(table, "quorl_MatrixV", 13, 0, 0, 0));
    EXPECT_EQ(table.entries[kShaderMatWorldToObject].location, 12);
    EXPECT_EQ(table.entries[kShaderMatWorldToObject].value32, 3);
    EXPECT_EQ(table.entries[kShaderMatMVP].location, -1);
}

TEST(BuiltinShaderStateTests, StartsZeroButLightPositionsAndTextureBindings)
{
    BuiltinShaderState state;
    state.Reset();
    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        const Vector4f& v = state.vectors[i];
        const float x = i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 8 ? 1.0f : 0.0f;
        EXPECT_TRUE(v.x == x && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f) << "vector " << i;
    }
    const Matrix4x4f zero {};
    for (const Matrix4x4f& m : state.matrices)
        EXPECT_EQ(0, std::memcmp(&m, &zero, sizeof(m)));
    for (const BuiltinTextureBinding& texture : state.textures)
    {
        EXPECT_EQ(texture.textureId, 0);
        EXPECT_EQ(texture.dimension, 0);
        EXPECT_EQ(texture.expectedDimension, kTexDimAny);
        EXPECT_EQ(texture.reserved, -1);
    }
}

TEST(VertexChannelBindingTests, SemanticsAndBinding)
{
    const std::pair<const char*, VertexChannel> semantics[] = {
        { "VERTEX", kVertexChannelPosition }, { "normal", kVertexChannelNormal }, { "Color", kVertexChannelColor },
        { "texcoord", kVertexChannelTexCoord0 }, { "texcoord2", kVertexChannelTexCoord2 }, { "TANGENT", kVertexChannelTangent },
        { "TEXCOORD4", kVertexChannelNone }, { "POSITION", kVertexChannelNone }, { "", kVertexChannelNone },
        { "TEXCOORD1x", kVertexChannelNone }, { "averyveryverylongname", kVertexChannelNone },
    };
    for (const auto& [name, channel] : semantics)
        EXPECT_EQ(VertexChannelFromSemantic(name), channel) << name;

    VertexChannelBinding binding;
    binding.Clear();
    binding.Bind(kVertexChannelColor, -1);
    EXPECT_EQ(binding.sourceMask, 1u << 2);
    EXPECT_EQ(binding.targetMask, 0u);
    for (uint8_t slot : binding.sourceChannel)
        EXPECT_EQ(slot, kVertexInputUnbound);
    binding.Bind(kVertexChannelTexCoord0, 5);
    EXPECT_EQ(binding.sourceMask, (1u << 2) | (1u << 3));
    EXPECT_EQ(binding.targetMask, 1u << 5);
    EXPECT_EQ(binding.sourceChannel[5], kVertexChannelTexCoord0);
}
}
