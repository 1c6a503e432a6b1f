/*
 * Checks the word stream that a parameter layout packs from property sheets. The stream holds
 * value headers with their data, an end word for each group, a texture count with three words per
 * texture, and a final end word. The tests add parameters, call Finalize, fill the local or global
 * sheet, then pack and read the bytes back as 32-bit words. Finalize has to come before packing,
 * as it sorts the parameters and sets the size bound that the Pack helper checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "tests/Runtime/Shaders/ShaderTestEnvironment.h"

namespace
{
// Copies the bytes into properly aligned words. The division rounds down, so one to three trailing
// bytes would be dropped.
std::vector<uint32_t> Words(const dynamic_array<uint8_t>& bytes)
{
    std::vector<uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

// Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0f, not
// 1065353216.0f.
float AsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

class GpuProgramPackingTest : public shadertest::ShaderNamesTest
{
protected:
    // The base class goes first here and last in TearDown, so its shader-name setup surrounds this
    // fixture's own work.
    void SetUp() override
    {
        ShaderNamesTest::SetUp();
        builtins.Reset();
    }
    void TearDown() override
    {
        // Default textures are static state, so the 2D default that one test registers is taken
        // out again for the next.
        BuiltinTextures::SetDefaultTexture(kTexDim2D, 0, kTexDimNone);
        ShaderNamesTest::TearDown();
    }
    std::vector<uint32_t> Pack(ProgramPatchCollector* patches = nullptr, bool* missing = nullptr)
    {
        dynamic_array<uint8_t> out(kMemTempAlloc);
        // The 100 is a made-up start offset, which makes it visible that patch offsets count from
        // the start of the whole stream and not of this block.
        layout.PackValues(&local, &global, builtins, out, 100, patches, missing);
        // Checked on each call, so the tests that pack through this helper also test the bound.
        EXPECT_LE(out.size(), layout.packedSizeBound);
        return Words(out);
    }

    GpuProgramParameterLayout layout;
    BuiltinShaderState builtins;
    ShaderPropertySheet local;
    ShaderPropertySheet global;
};

TEST_F(GpuProgramPackingTest, EmptyLayoutPacksGroupEndNoTexturesAndStreamEnd)
{
    layout.Finalize();
    // With nothing to pack, three words remain: the group end, a texture count of 0 and the stream
    // end, which are the 12 bytes of the bound.
    EXPECT_EQ(Pack(), (std::vector<uint32_t> { 0x0000FFFF, 0, 0xFFFFFFFF }));
    EXPECT_EQ(layout.packedSizeBound, 12u);
}

// The array is declared with 8 elements but the sheet holds 3. Without a collector the header says
// 3; with one the full 8 are written, since the recorded patch covers 8 elements and needs room
// for them in the stream.
TEST_F(GpuProgramPackingTest, ArrayCountIsWhatTheSheetHoldsUnlessAPatchCollectorRecords)
{
    const float three[3] = { 1, 2, 3 };
    layout.AddValueParam("_Weights", 7, 8, kProgramValueFloat, 1, -1, nullptr);
    layout.Finalize();

    local.SetArray(Id("_Weights"), ShaderPropertySheet::kRangeFloat, three, sizeof(float), 3);
    const std::vector<uint32_t> fromObject = Pack();
    // Header, three floats, group end, texture count and stream end.
    ASSERT_EQ(fromObject.size(), 1u + 3 + 1 + 1 + 1);
    EXPECT_EQ(fromObject[0], PackedValueHeader(3, 0));
    EXPECT_EQ(AsFloat(fromObject[3]), 3.0f);
    EXPECT_EQ(fromObject[4], kPackedGroupEnd);

    local.Clear(false);
    global.SetArray(Id("_Weights"), ShaderPropertySheet::kRangeFloat, three, sizeof(float), 3);
    ProgramPatchCollector patches;
    const std::vector<uint32_t> recorded = Pack(&patches);
    ASSERT_EQ(recorded.size(), 1u + 8 + 1 + 1 + 1);
    EXPECT_EQ(recorded[0], PackedValueHeader(8, 0));
    EXPECT_EQ(AsFloat(recorded[3]), 3.0f);
    // Word 0 is the header, so element n sits in word n + 1 and words 4 to 8 are elements 3 to 7.
    for (int i = 4; i <= 8; ++i)
        EXPECT_EQ(recorded[size_t(i)], 0u) << "element " << i - 1 << " is zero-filled";
    ASSERT_EQ(patches.patches[kPatchScalars].size(), 1u);
    // Start offset 100 plus the 4-byte header, so the patch points at the first value and not at
    // its header.
    EXPECT_EQ(patches.patches[kPatchScalars][0].streamOffset, 104u);
    EXPECT_EQ(patches.patches[kPatchScalars][0].elementCount, 8u);
    EXPECT_EQ(patches.patchedElements[kPatchScalars], 8u);
}

TEST_F(GpuProgramPackingTest, VectorsTakeSixteenBytesWhateverTheirColumns)
{
    // Declared with 2 columns, yet all four floats of the sheet's vector are written.
    layout.AddValueParam("_Offset", 3, 0, kProgramValueFloat, 2, -1, nullptr);
    layout.Finalize();
    local.SetVector(Id("_Offset"), Vector4f(1, 2, 3, 4));
    const std::vector<uint32_t> words = Pack();
    ASSERT_GE(words.size(), 6u);
    EXPECT_EQ(words[0], PackedValueHeader(1, 0));
    EXPECT_EQ((std::vector<float> { AsFloat(words[1]), AsFloat(words[2]), AsFloat(words[3]), AsFloat(words[4]) }),
              (std::vector<float> { 1, 2, 3, 4 }));
    EXPECT_EQ(words[5], kPackedGroupEnd);
}

TEST_F(GpuProgramPackingTest, BufferPackedElsewhereCarriesOnlyItsEndWord)
{
    layout.AddConstantBuffer("PerCamera", 64, 0);
    layout.AddValueParam("_Tint", 0, 0, kProgramValueFloat, 4, 0, nullptr);
    // The value has buffer index 0, so it belongs to this buffer. Although the sheet holds _Tint,
    // neither header nor data appears, and the buffer's end word still keeps the groups countable.
    layout.constantBuffers[0].packedElsewhere = true;
    layout.Finalize();
    local.SetVector(Id("_Tint"), Vector4f(1, 1, 1, 1));
    EXPECT_EQ(Pack(), (std::vector<uint32_t> { kPackedGroupEnd, kPackedGroupEnd, 0, kPackedStreamEnd }));
}

TEST_F(GpuProgramPackingTest, FinalizeSortsScalarsVectorsMatricesAndBoundsTheStream)
{
    // Added out of order on purpose, so the sorted result cannot come from the order of the calls.
    SortedIntSet used;
    layout.AddMatrixParam("_Bones", 1, 4, kProgramValueFloat, 4, 4, -1, &used);
    layout.AddValueParam("_Color", 2, 0, kProgramValueFloat, 4, -1, &used);
    layout.AddValueParam("_Cutoff", 3, 0, kProgramValueFloat, 1, -1, &used);
    layout.AddMatrixParam("glstate_matrix_mvp", 9, 0, kProgramValueFloat, 4, 4, -1, &used);
    layout.AddValueParam("quorl_LightColor0", 4, 0, kProgramValueFloat, 4, -1, &used);
    layout.AddTextureParam("_MainTex", 0, -1, kTexDim2D, &used);
    layout.Finalize();

    ASSERT_EQ(layout.globals.values.size(), 4u) << "the per-draw matrix goes to the built-in table";
    EXPECT_EQ(layout.builtinMatrices.entries[kShaderMatMVP].location, 9);
    EXPECT_EQ(layout.globals.values[0].nameId, Id("_Cutoff"));
    EXPECT_EQ(layout.globals.values[3].nameId, Id("_Bones"));
    EXPECT_EQ((std::vector<uint32_t> { layout.globals.scalarCount, layout.globals.vectorCount, layout.globals.matrixCount }),
              (std::vector<uint32_t> { 1, 2, 1 }));
    // Scalar 8, two vectors 20 each, matrix[4] 4*64+4, the group end, one texture, the stream's own 8.
    EXPECT_EQ(layout.packedSizeBound, 8u + 20 + 20 + 260 + 4 + 12 + 8);
    EXPECT_TRUE(used.Contains(Id("_Color")));
    EXPECT_FALSE(used.Contains(Id("quorl_LightColor0"))) << "built-in names are answered by the device";
}

TEST_F(GpuProgramPackingTest, TexturesFallBackToTheDefaultOfTheirDimensionAndReportMissing)
{
    BuiltinTextures::SetDefaultTexture(kTexDim2D, 77, kTexDim2D);
    layout.AddTextureParam("_MainTex", 0, -1, kTexDim2D, nullptr);
    layout.AddTextureParam("_Detail", 1, 5, kTexDim2D, nullptr);
    layout.Finalize();
    // _MainTex is in neither sheet, so it takes the default 77 and raises the missing flag.
    // _Detail is found as 12.
    global.SetTextureIdAndDimension(Id("_Detail"), 12, kTexDim2D);
    bool missing = false;
    ProgramPatchCollector patches;
    const std::vector<uint32_t> words = Pack(&patches, &missing);
    // After the count of 2, each texture is its unit, its sampler with -1 as 0xFFFFFFFF, and its
    // id.
    EXPECT_EQ(words, (std::vector<uint32_t> { kPackedGroupEnd, 2, 0, 0xFFFFFFFF, 77, 1, 5, 12, kPackedStreamEnd }));
    EXPECT_TRUE(missing);
    ASSERT_EQ(patches.patches[kPatchTextures].size(), 1u) << "only the global sheet's texture is patched";
    EXPECT_EQ(patches.patches[kPatchTextures][0].textureUnit, 1u);
}

TEST_F(GpuProgramPackingTest, SheetPackingWritesOnlyWhatTheSheetHolds)
{
    layout.AddValueParam("_Held", 0, 0, kProgramValueFloat, 1, -1, nullptr);
    layout.AddValueParam("_Absent", 1, 0, kProgramValueFloat, 4, -1, nullptr);
    layout.AddTextureParam("_Cube", 0, -1, kTexDimCube, nullptr);
    layout.AddTextureParam("_Any", 1, -1, kTexDimAny, nullptr);
    layout.AddTextureParam("_Unset", 2, -1, kTexDim2D, nullptr);
    layout.Finalize();
    local.SetFloat(Id("_Held"), 2.5f);
    // The dimensions are chosen to differ: a 2D texture in a cube slot is skipped, while the slot
    // for any dimension takes a 3D one.
    local.SetTextureIdAndDimension(Id("_Cube"), 5, kTexDim2D);
    local.SetTextureIdAndDimension(Id("_Any"), 6, kTexDim3D);
    dynamic_array<uint8_t> out(kMemTempAlloc);
    // Unlike PackValues, this has no fallback: _Absent gets no header and _Unset no default
    // texture, and the texture count covers just what was written.
    layout.PackSheetValues(local, out);
    const std::vector<uint32_t> words = Words(out);
    ASSERT_EQ(words.size(), 8u);
    EXPECT_EQ(words[0], PackedValueHeader(1, 0));
    EXPECT_EQ(AsFloat(words[1]), 2.5f);
    EXPECT_EQ(words[2], kPackedGroupEnd);
    EXPECT_EQ(words[3], 1u) << "a cube parameter does not take a 2D texture; an unset slot is skipped";
    EXPECT_EQ((std::vector<uint32_t>(words.begin() + 4, words.end())), (std::vector<uint32_t> { 1, 0xFFFFFFFF, 6, kPackedStreamEnd }));
}
} // namespace
