/*
 * Fills fonts with hand-made glyph records and checks what the queries answer, without rendering
 * anything. Records go into m_CharacterRects, RebuildCharacterCache turns them into the ordered
 * cache, and then advances, touches and rectangles are asked for. Static fonts answer with their
 * own glyph whatever size or style is asked, while dynamic ones need a matching record. The index
 * conversion and the choice of texture are tested on their own.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "TextTestSupport.h"

namespace
{
using texttest::Glyph;

class FontQueries : public texttest::FontTest
{
protected:
    // A static font with one glyph per index given, advance = index.
    Font& StaticFont(std::initializer_list<uint32_t> indices, int32_t convertCase = 0, int32_t asciiStart = 0)
    {
        Font& font = MakeFont();
        font.m_ConvertCase = convertCase;
        font.m_AsciiStartOffset = asciiStart;
        font.m_FontSize = 10;
        // Making the advance equal to the index lets a test tell from the number alone which glyph
        // answered.
        for (uint32_t index : indices)
            font.m_CharacterRects.push_back(Glyph(index, 0, 0, static_cast<float>(index)));
        // The cache is built from the records, so it has to be rebuilt once they are all in.
        font.RebuildCharacterCache();
        return font;
    }
};
}

TEST_F(FontQueries, CaseConversionAndOffsetGiveTheGlyphIndex)
{
    struct Case
    {
        int32_t convertCase;
        uint32_t code;
        int32_t index;
    };
    // Conversion works on one byte: 0x141 keeps 0x41, 'A', which becomes 'a', 97 - 32 = 65. Byte
    // 0xC9 is -55 when signed and gives -87. Without conversion 0x141 stays whole, 321 - 32 = 289.
    const Case cases[] = {
        {Font::kConvertToUpper, 'a', 'A' - 32}, {Font::kConvertToUpper, 'A', 'A' - 32},
        {Font::kConvertToLower, 'A', 'a' - 32}, {Font::kConvertToLower, 0x141, 'a' - 32}, // low byte only
        {0, 'a', 'a' - 32},                     {0, 0x141, 0x141 - 32},                   // only offset
        {Font::kConvertToLower, 0xC9, static_cast<int8_t>(0xC9) - 32},                    // a signed byte
    };
    for (const Case& c : cases)
    {
        Font& font = StaticFont({}, c.convertCase, 32);
        EXPECT_EQ(font.GetCharacterIndex(c.code), c.index) << c.convertCase << " " << c.code;
    }
}

TEST_F(FontQueries, AStaticFontLogsSizeAndStyleOverridesPerQueryAndAnswersTheOwnGlyph)
{
    Font& font = StaticFont({65});
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('A', 10, 0, 1.0f), 65.0f) << "its own size is size 0";
    EXPECT_EQ(CountLogged(Font::kOverrideError), 0);
    // Size 12 is not the font's 10, so it is logged as an override, yet the glyph of the own size
    // still answers.
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('A', 12, 0, 1.0f), 65.0f);
    EXPECT_TRUE(font.TouchCachedCharacter('A', 0, 1, 1.0f));
    EXPECT_EQ(CountLogged(Font::kOverrideError), 2) << "once per query";
    EXPECT_FALSE(font.TouchCachedCharacter('B', 0, 0, 1.0f));
    EXPECT_EQ(font.GetCharacterRenderInfo('B', 0, 0, 1.0f).vert, Rectf()) << "an absent glyph gives zero rectangles";
}

TEST_F(FontQueries, ADynamicFontCapsSizesAt500AndScalesAdvancesByTracking)
{
    Font& font = MakeFont();
    font.m_ConvertCase = Font::kDynamicFont;
    font.m_Tracking = 2.0f;
    font.m_CharacterRects = {Glyph('x', 500, 0, 3.0f), Glyph('x', 40, 1, 5.0f)};
    font.RebuildCharacterCache();
    // 800 is cut to 500, which matches the first record: 3 * 2 = 6 with the tracking.
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('x', 800, 0, 1.0f), 6.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('x', 40, 1, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('x', 40, 0, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance('x', 40, 1, 2.0f), 0.0f) << "scales compare exactly";
    EXPECT_EQ(CountLogged(Font::kOverrideError), 0);
}

TEST_F(FontQueries, TheCacheIsOrderedKeepsTheFirstOfEqualRecordsAndNumbersUnindexedOnes)
{
    Font& font = MakeFont();
    font.m_ConvertCase = Font::kDynamicFont;
    // Six records give five cache entries, because the second record for index 7 repeats the key
    // of the first.
    font.m_CharacterRects = {Glyph(7, 0, 0, 1.0f), Glyph(7, 0, 0, 2.0f), Glyph(5, 0, 1), Glyph(5, 0, 2), Glyph(5, 3, 0),
                             Glyph(CharacterInfo::kPositionIndex)};
    font.RebuildCharacterCache();
    EXPECT_EQ(font.m_CharacterRects[5].index, 5u) << "an unindexed record takes its position";
    ASSERT_EQ(font.m_CharacterCache.size(), 5u);
    // index, size, style: size ascending before style descending.
    const std::tuple<uint32_t, int32_t, int32_t> order[] = {{5, 0, 2}, {5, 0, 1}, {5, 0, 0}, {5, 3, 0}, {7, 0, 0}};
    for (size_t i = 0; i < std::size(order); ++i)
    {
        const CharacterInfo& glyph = font.m_CharacterCache[i];
        EXPECT_EQ(std::make_tuple(glyph.index, glyph.size, glyph.style), order[i]) << i;
    }
    EXPECT_FLOAT_EQ(font.GetCharacterAdvance(7, 0, 0, 1.0f), 1.0f) << "the first of two equal records";
}

TEST_F(FontQueries, TheTextureIsTheFontsOwnElseTheMaterialsMainTexture)
{
    Font& font = MakeFont();
    EXPECT_EQ(font.GetTexture(), kInstanceIDNone);
    Material& material = *Make<Material>();
    font.m_DefaultMaterial = PPtr<Material>(material.GetInstanceID());
    EXPECT_EQ(font.GetTexture(), kInstanceIDNone) << "a material without a main texture";
    constexpr InstanceID kGlyphTexture = 4242;
    material.GetSavedProperties().m_TexEnvs[FastPropertyName("_MainTex").index].m_Texture = kGlyphTexture;
    // The id is that of a material, so it does not resolve to a texture, and the query must go on
    // to the material's main texture. 4242 is only compared as an id; no such object has to exist.
    font.m_Texture = PPtr<Texture>(material.GetInstanceID());
    EXPECT_EQ(font.GetTexture(), kGlyphTexture) << "a reference that is no texture is passed over";
}
