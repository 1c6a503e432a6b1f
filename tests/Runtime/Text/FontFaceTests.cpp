/*
 * Checks how a dynamic font finds its faces, in embedded data or through the platform's lookup,
 * and how it renders characters from them. The fixture swaps the platform lookup for one that
 * records each question before passing it on; tests that must see embedded faces alone swap in one
 * that finds nothing. Rendered glyphs are compared with bitmaps made by direct FreeType calls on
 * the same font file. Further tests cover the memory and closing of faces, and damaged font data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Text/FontFaces.h"
#include "FontDataFuzzEntry.h"
#include "TextTestSupport.h"

namespace
{
// The lookup hook is a plain function and can carry no state, so the log is a static that outlives
// each test; SetUp empties it.
std::vector<std::pair<std::string, int32_t>>& PlatformQueries()
{
    static std::vector<std::pair<std::string, int32_t>> queries;
    return queries;
}

// The system's own lookup, recording what was asked.
SystemFontInfo CountingQuery(const char* family, bool bold, bool italic)
{
    // The two flags are packed into style bits, so a bold upright question is logged as the family
    // with kFontStyleBold.
    PlatformQueries().emplace_back(family, (bold ? kFontStyleBold : 0) | (italic ? kFontStyleItalic : 0));
    return FindSystemFont(family, bold, italic);
}

// An empty answer for each family leaves the embedded data as the only source of faces.
SystemFontInfo NothingInstalled(const char*, bool, bool) { return {}; }

// FreeType's own rendering of a character, for comparison.
struct ReferenceGlyph
{
    // Holds rows * pitch bytes, row padding included.
    std::vector<uint8_t> pixels;
    uint32_t width = 0;
    uint32_t rows = 0;
    float advance = 0.0f;
};

// The scale is 16.16 fixed point: 0x10000 is 1.0, and 0x14000 is 1.25, the stretch expected of
// emulated bold.
ReferenceGlyph RenderWithFreeType(const char* path, uint32_t code, int size, FT_Fixed horizontalScale)
{
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(GetFontLibrary(), path, 0, &face), 0);
    FT_Matrix matrix{horizontalScale, 0, 0, 0x10000};
    // FreeType applies the transform while it loads a glyph, so it must be set before
    // FT_Load_Char.
    FT_Set_Transform(face, &matrix, nullptr);
    FT_Set_Char_Size(face, 0, size * 64, 72, 72);
    EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING), 0);
    ReferenceGlyph glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = bitmap.width;
    glyph.rows = bitmap.rows;
    glyph.pixels.assign(bitmap.buffer, bitmap.buffer + bitmap.rows * static_cast<uint32_t>(bitmap.pitch));
    // horiAdvance is in 26.6 units and is rounded to whole pixels: 700 / 64 = 10.94 gives 11. The
    // matrix does not change the values in metrics, so a stretched glyph is expected to keep its
    // plain advance.
    glyph.advance = std::floor(static_cast<float>(face->glyph->metrics.horiAdvance) / 64.0f + 0.5f);
    FT_Done_Face(face);
    return glyph;
}

void ExpectSameGlyph(const GlyphBitmap& rendered, const ReferenceGlyph& reference)
{
    // A fatal assertion leaves only this function; the calling test goes on with its next line.
    ASSERT_NE(rendered.pixels, nullptr);
    EXPECT_EQ(rendered.width, reference.width);
    EXPECT_EQ(rendered.height, reference.rows);
    EXPECT_FLOAT_EQ(rendered.advance, reference.advance);
    // Whole rows are compared, padding included, so the two bitmaps must also agree in pitch.
    EXPECT_EQ(std::vector<uint8_t>(rendered.pixels, rendered.pixels + rendered.height * rendered.pitch), reference.pixels);
}

class FontFaces : public texttest::FontTest
{
protected:
    void SetUp() override
    {
        texttest::FontTest::SetUp();
        // Answers remembered from an earlier test could keep a family from being asked for again
        // and leave the log short.
        ResetSystemFontTables();
        PlatformQueries().clear();
        SetPlatformFontQuery(&CountingQuery);
    }
    void TearDown() override
    {
        // Removed before the base teardown, so that no later test runs with this hook or with
        // NothingInstalled.
        SetPlatformFontQuery(nullptr);
        texttest::FontTest::TearDown();
    }
};
}

TEST_F(FontFaces, EmbeddedDataNamesTheFontAndGivesItsMetrics)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {"Arial"});
    ASSERT_EQ(font.m_FontNames.size(), 2u);
    EXPECT_EQ(font.m_FontNames[0].view(), "DejaVu Sans") << "the face's family goes first";
    FT_Face face = nullptr;
    ASSERT_TRUE(font.GetFontFaces().Find({"DejaVu Sans", 0}, face));
    // Face metrics are in design units and are scaled by size over em: 1024 units of a 2048-unit
    // em come to 8 at size 16.
    EXPECT_FLOAT_EQ(font.m_Ascent, static_cast<float>(face->ascender) * 16.0f / static_cast<float>(face->units_per_EM));
    EXPECT_FLOAT_EQ(font.m_LineSpacing, static_cast<float>(face->height) * 16.0f / static_cast<float>(face->units_per_EM));

    // This font has metrics of its own but no names. Loading must keep the metrics, log the
    // missing names once and put "Arial" last in the list.
    Font& preset = MakeFont();
    preset.m_ConvertCase = Font::kDynamicFont;
    preset.m_Ascent = 3.0f;
    preset.m_LineSpacing = 4.0f;
    preset.m_FontData = texttest::ReadFontFile(texttest::kDejaVuSans);
    preset.OnPostLoad(0);
    EXPECT_FLOAT_EQ(preset.m_Ascent, 3.0f) << "a stored ascent stays";
    EXPECT_FLOAT_EQ(preset.m_LineSpacing, 4.0f);
    EXPECT_EQ(CountLogged(Font::kNoFontNamesError), 1);
    EXPECT_EQ(preset.m_FontNames.back().view(), "Arial");
}

TEST_F(FontFaces, EmbeddedBoldDataServesBothStyles)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSansBold, {});
    FT_Face bold = nullptr;
    FT_Face plain = nullptr;
    // One bold face answers under both style keys, so a plain request finds it too and needs no
    // other source.
    EXPECT_TRUE(font.GetFontFaces().Find({"DejaVu Sans", kFontStyleBold}, bold));
    EXPECT_TRUE(font.GetFontFaces().Find({"DejaVu Sans", 0}, plain));
    EXPECT_NE(bold, nullptr);
    EXPECT_NE(plain, nullptr);
}

TEST_F(FontFaces, GlyphsMatchFreeTypesOwnRenderingAndBoldIsEmulatedOnlyWhereTheFaceIsNotBold)
{
    // Only the embedded faces exist, so a bold request of the regular face is emulated.
    SetPlatformFontQuery(&NothingInstalled);
    Font& regular = MakeDynamicFont(texttest::kDejaVuSans, {});
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderCharacterBitmap(regular, 'A', 0, 1.0f, 0, glyph));
    ExpectSameGlyph(glyph, RenderWithFreeType(texttest::kDejaVuSans, 'A', 16, 0x10000));
    // The rectangle runs downwards from its top edge, so a glyph 12 pixels high has a height of
    // -12.
    EXPECT_FLOAT_EQ(glyph.vert.height, -static_cast<float>(glyph.height));

    GlyphBitmap stretched;
    ASSERT_TRUE(RenderCharacterBitmap(regular, 'A', 0, 1.0f, kFontStyleBold, stretched));
    // The regular face has no bold of its own here, so the outline is widened by 1.25 before it is
    // rendered; the height scale stays 1.
    ExpectSameGlyph(stretched, RenderWithFreeType(texttest::kDejaVuSans, 'A', 16, 0x14000));

    Font& bold = MakeDynamicFont(texttest::kDejaVuSansBold, {});
    GlyphBitmap boldGlyph;
    ASSERT_TRUE(RenderCharacterBitmap(bold, 'A', 0, 1.0f, kFontStyleBold, boldGlyph));
    // The face is bold already. A stretch on top would make it too wide, so the reference uses
    // scale 1.0.
    ExpectSameGlyph(boldGlyph, RenderWithFreeType(texttest::kDejaVuSansBold, 'A', 16, 0x10000));
}

TEST_F(FontFaces, MonochromeGlyphsArriveAsFullCoverageBytes)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {});
    font.m_FontRenderingMode = 2;
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderCharacterBitmap(font, 'W', 24, 1.0f, 0, glyph));
    ASSERT_NE(glyph.pixels, nullptr);
    std::set<uint8_t> values;
    // Only the width bytes of each row are collected, since padding up to the pitch is no part of
    // the glyph.
    for (uint32_t row = 0; row < glyph.height; ++row)
        values.insert(glyph.pixels + row * glyph.pitch, glyph.pixels + row * glyph.pitch + glyph.width);
    // Both values must occur and nothing between them: each one-bit pixel has become a whole byte,
    // 0 or 255.
    EXPECT_EQ(values, (std::set<uint8_t>{0, 255}));

    // An unknown mode is logged but does not stop the glyph from being rendered.
    font.m_FontRenderingMode = 9;
    EXPECT_TRUE(RenderCharacterBitmap(font, 'W', 24, 1.0f, 0, glyph));
    EXPECT_EQ(CountLogged("Unknown font rendering mode."), 1);
}

TEST_F(FontFaces, NamesWithStyleWordsAreTriedWholeThenAsTheFamilyWithTheStyleBits)
{
    // Without embedded data the faces can come only from the lookup, so the log shows the order in
    // which names are tried.
    Font& font = MakeDynamicFont(nullptr, {"DejaVu Sans Bold Italic"});
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderCharacterBitmap(font, 'A', 0, 1.0f, 0, glyph));
    const auto& asked = PlatformQueries();
    const auto whole = std::find(asked.begin(), asked.end(), std::make_pair(std::string("DejaVu Sans Bold Italic"), 0));
    const auto family = std::find(asked.begin(), asked.end(), std::make_pair(std::string("DejaVu Sans"), kFontStyleBold | kFontStyleItalic));
    ASSERT_NE(whole, asked.end());
    ASSERT_NE(family, asked.end());
    // Both iterators point into the same vector, so the smaller one is the earlier question.
    EXPECT_LT(whole, family) << "the whole name first";
    FT_Face face = nullptr;
    // The face is filed under the family and its style bits, not under the whole name that was
    // requested.
    EXPECT_TRUE(font.GetFontFaces().Find({"DejaVu Sans", kFontStyleBold | kFontStyleItalic}, face));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->style_flags & FT_STYLE_FLAG_BOLD);
    EXPECT_TRUE(face->style_flags & FT_STYLE_FLAG_ITALIC);
}

TEST_F(FontFaces, AFamilyThePlatformLacksIsAskedOnce)
{
    Font& font = MakeDynamicFont(nullptr, {"No Such Family Anywhere"});
    GlyphBitmap glyph;
    // The results are ignored because another installed family may supply the glyph. 'B' forces a
    // second search, which must remember that the family was missing.
    RenderCharacterBitmap(font, 'A', 0, 1.0f, 0, glyph);
    RenderCharacterBitmap(font, 'B', 0, 1.0f, 0, glyph);
    int asked = 0;
    // Questions with other style bits are left out; the rule is one question for each family and
    // style.
    for (const auto& [family, style] : PlatformQueries())
        asked += family == "No Such Family Anywhere" && style == 0;
    EXPECT_EQ(asked, 1);
}

TEST_F(FontFaces, ACharacterNoFaceHasGivesNothing)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {});
    GlyphBitmap glyph;
    // The bitmap is passed in fresh, and the failed call must leave it without pixels, size or
    // advance.
    EXPECT_FALSE(RenderCharacterBitmap(font, 0x10FFFD, 0, 1.0f, 0, glyph)) << "a private-use code point";
    EXPECT_EQ(glyph.pixels, nullptr);
    EXPECT_EQ(glyph.width, 0u);
    EXPECT_FLOAT_EQ(glyph.advance, 0.0f);
}

TEST_F(FontFaces, FaceMemoryIsCountedUnderTheFontLabelAndReturned)
{
    BaseAllocator* allocator = GetAllocationRouter().GetAllocatorForLabel(kMemFont);
    const size_t before = allocator->GetAllocatedMemorySize();
    // Held by pointer because DestroyAndFree ends the font's life; nothing may use it after that.
    Font* font = &MakeDynamicFont(texttest::kDejaVuSans, {});
    GlyphBitmap glyph;
    RenderCharacterBitmap(*font, 'g', 0, 1.0f, 0, glyph);
    const size_t open = allocator->GetAllocatedMemorySize();
    EXPECT_GT(open, before);
    Object::DestroyAndFree(font);
    // Only a drop is required, not the starting figure, as the shared FreeType library may hold on
    // to memory of its own.
    EXPECT_LT(allocator->GetAllocatedMemorySize(), open);
}

// Deletion runs the cleanup on the main thread and the destructor on the batch-delete thread; the
// faces belong to the FreeType library the main thread keeps using, so they close in the cleanup.
TEST_F(FontFaces, TheMainThreadHalfOfDeletionClosesTheFaces)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {});
    ASSERT_FALSE(font.GetFontFaces().IsEmpty());
    {
        // The cleanup runs under the registry lock, and the inner scope gives the lock up before
        // the second half of the deletion.
        ObjectRegistryLockScope lock;
        Object::PreDeleteCleanup(&font);
    }
    // Between the two halves the font object still exists, so its face list can be read here.
    EXPECT_TRUE(font.GetFontFaces().IsEmpty());
    Object::DeleteAfterCleanup(&font);
}

TEST_F(FontFaces, RenderingModesSelectFreeTypesLoadFlags)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, FT_LOAD_NO_HINTING}, {1, FT_LOAD_DEFAULT}, {2, FT_LOAD_TARGET_MONO}, {3, FT_LOAD_NO_HINTING}};
    for (auto [mode, flags] : cases)
        EXPECT_EQ(GetFontRenderingLoadFlags(mode), flags) << mode;
}

// The font-data fuzz target's body over damaged copies of a real face: bytes flipped in its
// tables, and the face cut short.
TEST_F(FontFaces, DamagedEmbeddedFacesLogAndNeverCrash)
{
    SetPlatformFontQuery(&NothingInstalled);
    const dynamic_array<char> face = texttest::ReadFontFile(texttest::kDejaVuSans);
    std::vector<uint8_t> input(face.begin(), face.end());
    // The seed is fixed and the standard defines this generator's sequence, so a failing round
    // comes back with the same damage.
    std::mt19937 random(20261217);
    for (int round = 0; round < 200; ++round)
    {
        std::vector<size_t> changed;
        // The bound is drawn anew on each pass. That gives at least one flip and at most eight,
        // with small counts more likely.
        for (int i = 0; i < 1 + static_cast<int>(random() % 8); ++i)
        {
            // Most of the structure a reader trusts sits in the first kilobytes.
            const size_t at = random() % (round % 2 == 0 ? 4096 : input.size());
            changed.push_back(at);
            input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        }
        fontfuzz::RenderFromFontData(input.data(), input.size());
        // Bytes are copied back from the intact face, not flipped again, so a position that was
        // hit twice is also restored. Without this, damage would pile up from round to round.
        for (size_t at : changed)
            input[at] = static_cast<uint8_t>(face[at]);
    }
    // The input is whole again here, so these runs differ from the real face in length alone, from
    // no bytes to half of it.
    for (size_t length : {size_t(0), size_t(12), size_t(1000), input.size() / 2})
        fontfuzz::RenderFromFontData(input.data(), length);
}
