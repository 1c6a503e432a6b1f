/*
 * Checks the property sheet, which keeps names, descriptors and values grouped into ranges by
 * kind. A property has an index, which shifts when an earlier range grows, and a value offset,
 * which stays put. A texture may bring companion vectors for scale and offset, texel size and HDR
 * decoding, found through indices in its slot. The tests also cover colour conversion, size
 * limits, hashing, copying and a flat form that a sheet can read in place. Tests that compare
 * logged messages run the init callbacks and start a log capture first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"
#include "tests/Runtime/Shaders/ShaderTestEnvironment.h"

namespace
{
using Sheet = ShaderPropertySheet;

class ShaderPropertySheetTest : public shadertest::ShaderNamesTest
{
protected:
    Sheet sheet;

    // Reads the value as stored, without colour conversion. The check is an EXPECT because a fatal
    // one cannot be used in a function that returns a value; a missing name is recorded as a
    // failure and gives a default vector instead of a read at a negative offset.
    Vector4f VectorNamed(const Sheet& s, const char* name) const
    {
        int32_t offset = s.FindVectorValueOffset(Id(name));
        EXPECT_GE(offset, 0) << name;
        return offset < 0 ? Vector4f() : s.ValueAt<Vector4f>(uint32_t(offset));
    }
    // The name must exist: there is no check, and an offset of -1 would turn into a huge unsigned
    // one.
    float FloatNamed(const char* name) const { return sheet.ValueAt<float>(uint32_t(sheet.FindFloatValueOffset(Id(name)))); }
};

TEST_F(ShaderPropertySheetTest, AddingAFloatAfterVectorsAndATextureKeepsOffsetsAndCompanions)
{
    sheet.SetVector(Id("_Color"), Vector4f(1, 2, 3, 4));
    sheet.SetVector(Id("_Tint"), Vector4f(5, 6, 7, 8));
    sheet.SetTextureScaleOffset(Id("_MainTex"), Vector2f(2, 3), Vector2f(0.5f, 0.25f));
    int32_t colorOffset = sheet.FindVectorValueOffset(Id("_Color"));
    int32_t textureOffset = sheet.FindTextureValueOffset(Id("_MainTex"));
    // The slot is copied, not pointed to, so that its state before the addition is there to
    // compare.
    TexturePropertySlot before = *sheet.GetTextureSlot(Id("_MainTex"));

    sheet.SetFloat(Id("_Glossiness"), 0.5f);
    // The new float takes index 0, ahead of the vectors, although its value was added last.
    // Indices of later ranges move up by one while value offsets stay.
    EXPECT_EQ(0, sheet.FindPropertyInRange(Id("_Glossiness"), Sheet::kRangeFloat));
    EXPECT_EQ(colorOffset, sheet.FindVectorValueOffset(Id("_Color")));
    EXPECT_EQ(textureOffset, sheet.FindTextureValueOffset(Id("_MainTex")));
    const TexturePropertySlot& after = *sheet.GetTextureSlot(Id("_MainTex"));
    // The slot keeps companion indices relative to the start of the vector range. Inserting a
    // float moves that start and leaves the stored indices valid, which is why the range begin is
    // added below to reach a descriptor.
    EXPECT_EQ(before.scaleOffsetIndex, after.scaleOffsetIndex);
    EXPECT_EQ(Vector4f(2, 3, 0.5f, 0.25f), sheet.GetTextureScaleOffset(after.scaleOffsetIndex));
    EXPECT_EQ(Vector4f(1, 1, 1, 1), VectorNamed(sheet, "_MainTex_TexelSize"));
    EXPECT_EQ(Sheet::kDefaultHDRDecode, VectorNamed(sheet, "_MainTex_HDR"));
    EXPECT_EQ(Vector4f(5, 6, 7, 8), VectorNamed(sheet, "_Tint"));
    EXPECT_EQ(0.5f, FloatNamed("_Glossiness"));
    uint32_t companion = sheet.GetDescriptorAt(sheet.GetRangeBegin(Sheet::kRangeVector) + after.hdrIndex);
    EXPECT_NE(0u, companion & Sheet::kCompanionMark);
}

TEST_F(ShaderPropertySheetTest, LookupsFindEveryPropertyOnlyInItsOwnRange)
{
    // Range sizes around the scan's block of sixteen ids.
    for (int i = 0; i < 37; ++i)
        sheet.SetFloat(Id(("_F" + std::to_string(i)).c_str()), float(i));
    for (int i = 0; i < 19; ++i)
        sheet.SetVector(Id(("_V" + std::to_string(i)).c_str()), Vector4f(float(i), 0, 0, 0));
    // The 37 floats make two blocks of sixteen and a rest of 5, and the 19 vectors one block and a
    // rest of 3, so names are found both in full blocks and in the rest. Vector indices continue
    // after the floats, from 37.
    for (int i = 0; i < 37; ++i)
    {
        int32_t name = Id(("_F" + std::to_string(i)).c_str());
        EXPECT_EQ(i, sheet.FindPropertyInRange(name, Sheet::kRangeFloat));
        EXPECT_EQ(-1, sheet.FindPropertyInRange(name, Sheet::kRangeVector));
    }
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(37 + i, sheet.FindPropertyInRange(Id(("_V" + std::to_string(i)).c_str()), Sheet::kRangeVector));
    EXPECT_EQ(-1, sheet.FindPropertyInRange(Id("_V0"), Sheet::kRangeFloat));
}

TEST_F(ShaderPropertySheetTest, ColourMarkedValuesConvertInLinearSpaceOnly)
{
    struct Case
    {
        float gamma;
        float linear;
    };
    // One case for each part of the curve: 0.5 lies on the sRGB power section, 0.04 on its
    // straight section, where it is divided by 12.92, and 1 stays 1. Above 1 a plain power of 2.2
    // applies, so 2 becomes 4.594793.
    const Case cases[] = { { 0.5f, 0.2140411f }, { 0.04f, 0.04f / 12.92f }, { 1.0f, 1.0f }, { 2.0f, 4.594793f } };
    // Colour space 0 stores the value as given, and 1 stores it converted to linear.
    for (int space : { 0, 1 })
    {
        facts.colorSpace = space;
        Sheet colours;
        for (const Case& c : cases)
        {
            colours.Clear(false);
            colours.SetFloat(Id("_F"), c.gamma, Sheet::kFlagColor);
            float stored = colours.ValueAt<float>(uint32_t(colours.FindFloatValueOffset(Id("_F"))));
            EXPECT_NEAR(space == 1 ? c.linear : c.gamma, stored, 1e-6f) << space << " " << c.gamma;
            // Reading by index converts back, so the caller gets the gamma value in both spaces
            // while the raw storage differs.
            EXPECT_NEAR(c.gamma, colours.GetFloatByIndex(0), 1e-5f) << space << " " << c.gamma;
        }
    }
    facts.colorSpace = 1;
    sheet.SetFloat(Id("_Negative"), 0.0f, Sheet::kFlagColor);
    // The negative value is written straight into storage, past the setter, to show that reading a
    // marked float gives 0 for it.
    const_cast<float&>(sheet.ValueAt<float>(0)) = -0.25f;
    EXPECT_EQ(0.0f, sheet.GetFloatByIndex(0));

    sheet.SetVector(Id("_Color"), Vector4f(0.5f, 0.5f, 0.5f, 0.5f), Sheet::kFlagColor);
    Vector4f stored = VectorNamed(sheet, "_Color");
    EXPECT_NEAR(0.2140411f, stored.x, 1e-6f);
    // The fourth component is alpha and is never converted, neither here nor when it is set alone
    // below.
    EXPECT_EQ(0.5f, stored.w);
    sheet.SetVectorComponent(Id("_Color"), 3, Vector4f(), Sheet::kFlagColor, 0.25f);
    // The flags are 0 this time, yet 0.5 is still stored as 0.214, because the mark set with the
    // whole vector remains.
    sheet.SetVectorComponent(Id("_Color"), 1, Vector4f(), 0, 0.5f);
    stored = VectorNamed(sheet, "_Color");
    EXPECT_EQ(0.25f, stored.w);
    EXPECT_NEAR(0.2140411f, stored.y, 1e-6f) << "the colour mark stays";
    // For a name not yet in the sheet, the vector passed in supplies the other components and
    // component 0 is replaced by 1. Zeros, ones and alpha come through the conversion unchanged,
    // so an exact comparison works.
    sheet.SetVectorComponent(Id("_New"), 0, Vector4f(0.5f, 0, 0, 0.5f), Sheet::kFlagColor, 1.0f);
    EXPECT_EQ(Vector4f(1.0f, 0, 0, 0.5f), VectorNamed(sheet, "_New"));
}

TEST_F(ShaderPropertySheetTest, ArraysAreCappedAtFirstSizeAndAtTheMaximum)
{
    RunInitCallbacks();
    frametest::LogCapture log;
    std::vector<Vector4f> values(2000, Vector4f(1, 2, 3, 4));
    int32_t index = sheet.SetArray(Id("_Arr"), Sheet::kRangeVector, values.data(), sizeof(Vector4f), 2000);
    ASSERT_GE(index, 0);
    // 2000 elements are cut to 1023, which takes 1023 * 16 = 16368 bytes.
    EXPECT_EQ(1023, Sheet::ArraySizeOf(sheet.GetDescriptorAt(index)));
    EXPECT_EQ(1023u * 16u, sheet.GetValueSize());
    std::vector<Vector4f> more(1500, Vector4f(9, 9, 9, 9));
    // An array keeps the size it was first given: 1500 elements are cut to the 1023 already there,
    // and neither the index nor the total size changes.
    EXPECT_EQ(index, sheet.SetArray(Id("_Arr"), Sheet::kRangeVector, more.data(), sizeof(Vector4f), 1500));
    // This is the last element, number 1022, so the second call replaced the array up to its end.
    EXPECT_EQ(Vector4f(9, 9, 9, 9), sheet.ValueAt<Vector4f>(1022 * 16));
    EXPECT_EQ(1023u * 16u, sheet.GetValueSize());
    // An empty array is refused with -1 and adds no message, so the log below holds just the two
    // caps.
    EXPECT_EQ(-1, sheet.SetArray(Id("_Empty"), Sheet::kRangeFloat, nullptr, 4, 0));
    ASSERT_EQ(2u, frametest::LogCapture::Messages().size());
    EXPECT_EQ("Property (_Arr) exceeds maximum allowed array size (2000). Cap to (1023).", frametest::LogCapture::Messages()[0]);
    EXPECT_EQ("Property (_Arr) exceeds previous array size (1500 vs 1023). Cap to previous size.",
              frametest::LogCapture::Messages()[1]);
}

TEST_F(ShaderPropertySheetTest, AdditionsPastOneMebibyteAreRefused)
{
    RunInitCallbacks();
    frametest::LogCapture log;
    std::vector<Matrix4x4f> matrices(1023);
    for (int i = 0; i < 16; ++i)
        sheet.SetArray(Id(("_M" + std::to_string(i)).c_str()), Sheet::kRangeMatrix, matrices.data(), 64, 1023);
    // 8 bytes short of 1 MiB.
    sheet.SetArray(Id("_Fill"), Sheet::kRangeFloat, nullptr, 4, 254);
    // Sixteen arrays of 1023 matrices at 64 bytes take 1047552 bytes, and 254 floats add 1016.
    // That makes 1048568, and the 8 bytes left are too few for the 16 of a vector.
    ASSERT_EQ(Sheet::kMaxValueBytes - 8, sheet.GetValueSize());
    size_t full = sheet.GetValueSize();
    sheet.SetVector(Id("_TooMuch"), Vector4f(1, 1, 1, 1));
    sheet.SetTextureScaleOffset(Id("_TooMuchTex"), Vector2f(1, 1), Vector2f(0, 0));
    // A refused addition must leave no trace: the size is the same and neither name can be found.
    EXPECT_EQ(full, sheet.GetValueSize());
    EXPECT_EQ(-1, sheet.FindVectorValueOffset(Id("_TooMuch")));
    EXPECT_EQ(-1, sheet.FindTextureValueOffset(Id("_TooMuchTex")));
    ASSERT_FALSE(frametest::LogCapture::Messages().empty());
    EXPECT_NE(std::string::npos, frametest::LogCapture::Messages()[0].find("_TooMuch"));
}

TEST_F(ShaderPropertySheetTest, ScaleOffsetSnapsOnlyWithinAMillionth)
{
    // A scale within a millionth of 1 becomes exactly 1, and an offset that close to 0 becomes
    // exactly 0. A scale of 1.00001 is ten times too far off and is kept. The scale and offset are
    // stored even though no texture is given.
    sheet.SetTextureFromInfoWithScaleOffset(Id("_A"), nullptr, Vector2f(1.0000005f, 1), Vector2f(0.0000005f, 0));
    EXPECT_EQ(Vector4f(1, 1, 0, 0), VectorNamed(sheet, "_A_ST"));
    sheet.SetTextureFromInfoWithScaleOffset(Id("_B"), nullptr, Vector2f(1.00001f, 1), Vector2f(0, 0));
    EXPECT_EQ(Vector4f(1.00001f, 1, 0, 0), VectorNamed(sheet, "_B_ST"));
    // Component 3 is the vertical offset, and changing it leaves the other three alone, including
    // the scale that was not snapped.
    sheet.SetTextureScaleOffsetComponent(Id("_B"), 3, 0.75f);
    EXPECT_EQ(Vector4f(1.00001f, 1, 0, 0.75f), VectorNamed(sheet, "_B_ST"));
}

TEST_F(ShaderPropertySheetTest, HashesFollowNamesOrderAndValues)
{
    // An empty sheet hashes to 0 in both forms.
    sheet.ComputeHash();
    EXPECT_EQ(0u, sheet.GetHash());
    EXPECT_EQ(0u, sheet.GetLayoutHash());
    // Fills a sheet with two floats, swapped exchanging the order of their names. The hash is
    // computed last because GetHash returns the result of that call.
    auto build = [&](Sheet& s, bool swapped, float value) {
        s.SetFloat(Id(swapped ? "_B" : "_A"), 1.0f);
        s.SetFloat(Id(swapped ? "_A" : "_B"), value);
        s.ComputeHash();
    };
    Sheet a, b, c, d;
    build(a, false, 2.0f);
    build(b, false, 2.0f);
    build(c, true, 2.0f);
    build(d, false, 3.0f);
    EXPECT_EQ(a.GetHash(), b.GetHash());
    EXPECT_NE(a.GetHash(), c.GetHash());
    EXPECT_NE(a.GetLayoutHash(), c.GetLayoutHash());
    // Only a value differs between these two, so the layout hash must match while the full hash
    // must not.
    EXPECT_EQ(a.GetLayoutHash(), d.GetLayoutHash());
    EXPECT_NE(a.GetHash(), d.GetHash());
}

TEST_F(ShaderPropertySheetTest, TexturesBindWithCompanionsAndCheckTheDeclaredDimension)
{
    RunInitCallbacks();
    frametest::LogCapture log;
    // A null texture still creates the property, with id 0 and default companions.
    sheet.SetTextureFromInfo(Id("_Tex"), nullptr);
    const TexturePropertySlot* slot = sheet.GetTextureSlot(Id("_Tex"));
    EXPECT_EQ(0, slot->textureId);
    EXPECT_EQ(Vector4f(1, 1, 1, 1), VectorNamed(sheet, "_Tex_TexelSize"));

    TexturePropertyDeclaration cubeDeclaration { 0, 0, kTexDimCube, Id("white") };
    sheet.AddTextureProperty(Id("_Cube"), &cubeDeclaration);
    ShaderTextureInfo flat { 42, kTexDim2D, Vector4f(0.25f, 0.5f, 4, 2), Vector4f(2, 0.01f, 0, 0) };
    // A 2D texture meets a property declared as a cube. The mismatch is logged, but the texture is
    // bound all the same and its companions are filled.
    sheet.SetTextureFromInfo(Id("_Cube"), &flat);
    slot = sheet.GetTextureSlot(Id("_Cube"));
    EXPECT_EQ(42, slot->textureId);
    EXPECT_EQ(Vector4f(0.25f, 0.5f, 4, 2), VectorNamed(sheet, "_Cube_TexelSize"));
    EXPECT_EQ(Vector4f(2, 0.01f, 0, 0), VectorNamed(sheet, "_Cube_HDR"));
    ASSERT_EQ(1u, frametest::LogCapture::Messages().size());
    EXPECT_EQ("Error assigning 2D texture to cubemap texture property '_Cube': Dimensions must match",
              frametest::LogCapture::Messages()[0]);

    sheet.SetTextureById(Id("_ById"), 7, 8, 4, 0.125f, 0.25f);
    // The texel size holds the two texel steps first and then width and height: 1/8, 1/4, 8 and 4.
    EXPECT_EQ(Vector4f(0.125f, 0.25f, 8, 4), VectorNamed(sheet, "_ById_TexelSize"));
    // This way of setting a texture creates no companions, so the index in the slot is -1 and no
    // _ST vector exists.
    sheet.SetTextureIdAndDimension(Id("_Bare"), 9, kTexDim3D);
    slot = sheet.GetTextureSlot(Id("_Bare"));
    EXPECT_EQ(9, slot->textureId);
    EXPECT_EQ(-1, slot->scaleOffsetIndex);
    EXPECT_EQ(-1, sheet.FindVectorValueOffset(Id("_Bare_ST")));
}

TEST_F(ShaderPropertySheetTest, CopyTexturePropertyCopiesCompanionsWithTheirMarks)
{
    Sheet source;
    source.SetVector(Id("_Other"), Vector4f(1, 1, 1, 1));
    source.SetTextureScaleOffset(Id("_Tex"), Vector2f(2, 2), Vector2f(1, 1));
    ShaderTextureInfo info { 5, kTexDim2D, Vector4f(0.5f, 0.5f, 2, 2), Sheet::kDefaultHDRDecode };
    // Binding the texture after the scale and offset leaves them as they were; the copy must still
    // show 2, 2, 1, 1.
    source.SetTextureFromInfo(Id("_Tex"), &info);

    sheet.SetVector(Id("_Mine"), Vector4f(3, 3, 3, 3));
    // The target has no such texture yet, so the copy has to create the property and its
    // companions and point the new slot at them.
    sheet.CopyTextureProperty(Id("_Tex"), source);
    const TexturePropertySlot* slot = sheet.GetTextureSlot(Id("_Tex"));
    EXPECT_EQ(5, slot->textureId);
    EXPECT_EQ(kTexDim2D, slot->textureDimension);
    EXPECT_EQ(Vector4f(2, 2, 1, 1), sheet.GetTextureScaleOffset(slot->scaleOffsetIndex));
    EXPECT_EQ(Vector4f(0.5f, 0.5f, 2, 2), VectorNamed(sheet, "_Tex_TexelSize"));
    for (int32_t companion : { slot->scaleOffsetIndex, slot->texelSizeIndex, slot->hdrIndex })
        EXPECT_NE(0u, sheet.GetDescriptorAt(sheet.GetRangeBegin(Sheet::kRangeVector) + companion) & Sheet::kCompanionMark);
}

TEST_F(ShaderPropertySheetTest, TheFlatFormAnswersEveryLookupAsTheOriginal)
{
    sheet.SetFloat(Id("_F"), 1.5f, Sheet::kFlagColor);
    sheet.SetVector(Id("_V"), Vector4f(1, 2, 3, 4));
    sheet.SetMatrix(Id("_M"), Matrix4x4f::Identity());
    sheet.SetTextureScaleOffset(Id("_T"), Vector2f(2, 2), Vector2f(0, 0));
    sheet.ComputeHash();
    size_t n = size_t(sheet.GetPropertyCount());
    // The flat form is a header of 32 bytes, 8 bytes for each property, and then the values.
    ASSERT_EQ(32 + 8 * n + sheet.GetValueSize(), sheet.GetFlatSize());

    // Words of 32 bits give the block the alignment of its numbers, and its size divides evenly by
    // 4.
    std::vector<uint32_t> block(sheet.GetFlatSize() / 4);
    sheet.WriteFlat(block.data());
    {
        Sheet view;
        // The view reads from the block instead of copying it, so the block must outlive the view.
        ASSERT_TRUE(view.ReadFlat(block.data(), sheet.GetFlatSize()));
        EXPECT_EQ(sheet.GetHash(), view.GetHash());
        EXPECT_EQ(sheet.GetLayoutHash(), view.GetLayoutHash());
        // Each name is looked up in all ranges, so the searches that must fail are compared as
        // well.
        for (int32_t i = 0; i < int32_t(n); ++i)
            for (int range = 0; range < Sheet::kRangeCount; ++range)
                EXPECT_EQ(sheet.FindPropertyInRange(sheet.GetNameAt(i), range),
                          view.FindPropertyInRange(sheet.GetNameAt(i), range));
        EXPECT_EQ(sheet.GetFloatByIndex(0), view.GetFloatByIndex(0));
        EXPECT_EQ(VectorNamed(sheet, "_T_ST"), VectorNamed(view, "_T_ST"));
        // Growing a viewing sheet copies out of the block instead of writing into it.
        view.SetVector(Id("_Added"), Vector4f(7, 7, 7, 7));
        view.Clear(true);
    }
    Sheet again;
    // The block is read a second time after the view has grown and been cleared; the same value
    // size shows that it was left intact.
    ASSERT_TRUE(again.ReadFlat(block.data(), sheet.GetFlatSize()));
    EXPECT_EQ(sheet.GetValueSize(), again.GetValueSize());
    // 16 bytes are less than the header alone, so reading is refused.
    EXPECT_FALSE(again.ReadFlat(block.data(), 16));
}

TEST_F(ShaderPropertySheetTest, CopiesAndClearKeepWhatTheySay)
{
    sheet.SetFloat(Id("_F"), 1.0f);
    sheet.SetTextureScaleOffset(Id("_T"), Vector2f(2, 2), Vector2f(0, 0));
    sheet.ComputeHash();
    // The flag is set to false before copying, so the check below shows whether it travels with
    // the copy.
    sheet.SetFlag(false);
    Sheet copy(kMemTempAlloc, sheet);
    // The hash comes along with the copy, which never computes its own.
    EXPECT_EQ(sheet.GetHash(), copy.GetHash());
    EXPECT_FALSE(copy.GetFlag());
    EXPECT_EQ(kMemTempAlloc, copy.GetMemoryLabel());
    EXPECT_TRUE(copy.HasProperty(Id("_T_ST")));
    copy.Clear(true);
    EXPECT_EQ(0, copy.GetPropertyCount());
    EXPECT_FALSE(copy.HasProperty(Id("_F")));
    // Clearing the copy leaves the source as it was, so the two share no storage.
    EXPECT_TRUE(sheet.HasProperty(Id("_F")));
}
}
