/*
 * Checks text layout by exact positions, using a font with round metrics so that each expected
 * number can be added up by hand. Most tests fill in TextGenerationSettings, get a generator from
 * TextMeshGeneratorCache and read its mesh, cursors and rectangle; the colour test calls the tag
 * parser directly. Generators belong to the cache, which is shared by the whole program, so it is
 * flushed after each test. The tests for bold text use a real dynamic font instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GlyphTextureSupport.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/RichTextParser.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"

namespace
{
// A static font of size 10: ascent 8, descent -2, line spacing 12; glyphs 5 wide and 8 high,
// 'w' 7 wide, a space of 7.
class TextGenerator : public texttest::GlyphTextureTest
{
protected:
    void TearDown() override
    {
        // The cached generators were made for this test's fonts, so they are dropped before the
        // base class releases those fonts.
        TextMeshGeneratorCache::Flush();
        texttest::GlyphTextureTest::TearDown();
    }

    Font& FixedFont()
    {
        Font& font = MakeFont();
        font.m_FontSize = 10;
        font.m_Ascent = 8.0f;
        font.m_Descent = -2.0f;
        font.m_LineSpacing = 12.0f;
        for (uint32_t code = 32; code < 128; ++code)
        {
            CharacterInfo glyph = texttest::Glyph(code, 0, 0, code == 'w' || code == ' ' ? 7.0f : 5.0f);
            // The rectangle starts at 8 above the baseline and has a height of -8, so it reaches
            // down to the baseline. Its width equals the advance, which leaves no gaps between
            // glyphs.
            glyph.vert = {0.0f, 8.0f, glyph.advance, -8.0f};
            glyph.uv = {0.0f, 0.0f, 0.1f, 0.1f};
            font.m_CharacterRects.push_back(glyph);
        }
        // Has to follow the loop, as the cache is built from the glyph list.
        font.RebuildCharacterCache();
        return font;
    }

    static TextGenerationSettings Settings(const Font& font, std::u16string text)
    {
        TextGenerationSettings settings;
        settings.text = std::move(text);
        settings.font = font.GetInstanceID();
        return settings;
    }

    // Counts the quads a material's index list draws, at two triangles or six indices each. A
    // material without a list counts as zero.
    static int VisibleQuads(const TextMeshGenerator& generator, size_t material = 0)
    {
        return material < generator.GetMesh().subMeshes.size() ? int(generator.GetMesh().subMeshes[material].size() / 6) : 0;
    }

    // The left edge of the character's quad.
    static float Left(const TextMeshGenerator& generator, int32_t index)
    {
        // Each character has four vertices, tag characters included, so the text index times four
        // finds its quad.
        return generator.GetMesh().vertices[size_t(index) * 4].position.x;
    }
    static bool Collapsed(const TextMeshGenerator& generator, int32_t index)
    {
        // A character that draws nothing keeps its four vertices, but with no width between
        // corners 0 and 1 and no height between corners 0 and 3.
        const TextVertex* quad = &generator.GetMesh().vertices[size_t(index) * 4];
        return quad[0].position.x == quad[1].position.x && quad[0].position.y == quad[3].position.y;
    }
};
}

TEST_F(TextGenerator, AnEmptyTextIsOneLineOfTheFontsHeight)
{
    Font& font = FixedFont();
    TextMeshGenerator* generator = TextMeshGeneratorCache::Get(Settings(font, u""));
    ASSERT_NE(generator, nullptr);
    // The height is ascent minus descent, 8 - (-2) = 10, not the line spacing of 12. There is one
    // cursor more than there are characters, so even an empty text has one.
    EXPECT_FLOAT_EQ(generator->GetTextRect().height, 10.0f);
    EXPECT_FLOAT_EQ(generator->GetTextRect().width, 0.0f);
    EXPECT_EQ(generator->GetCursorPositions().size(), 1u);
}

TEST_F(TextGenerator, PlainLayoutTabsKerningAndLines)
{
    Font& font = FixedFont();
    font.m_KerningValues.Set({'A', 'V'}, -2.0f);
    struct Case
    {
        std::u16string text;
        int32_t index;
        float left; // of the character's quad
        float cursorY;
    };
    // Indices count the tab and the newline as characters, so 'd' in "ab\ncd" is 4. "ab" ends at
    // 10 and its tab goes on to 4 * 7 = 28; "wwww" already ends at 28, so its tab must move a
    // whole stop to 56. With kerning, V starts at 5 - 2 = 3.
    const Case cases[] = {
        {u"ab\tc", 3, 28.0f, 0.0f},     // tab stops every 4 spaces of 7
        {u"wwww\tc", 5, 56.0f, 0.0f},   // from a stop to the next
        {u"AV", 1, 3.0f, 0.0f},         // kerning pulls V left
        {u"ab\ncd", 4, 5.0f, 12.0f},    // second line: line spacing 12 below
    };
    for (const Case& c : cases)
    {
        TextMeshGenerator* generator = TextMeshGeneratorCache::Get(Settings(font, c.text));
        ASSERT_NE(generator, nullptr);
        EXPECT_FLOAT_EQ(Left(*generator, c.index), c.left) << std::string(c.text.begin(), c.text.end());
        EXPECT_FLOAT_EQ(generator->GetCursorPositions()[size_t(c.index)].y, c.cursorY);
    }
}

TEST_F(TextGenerator, WrappingBreaksLongWordsBetweenCharactersAndTwoWordsAtTheSpace)
{
    Font& font = FixedFont();
    TextGenerationSettings settings = Settings(font, u"aaaaaaaaaa");
    // Four letters of 5 end at 20, and a fifth would end at 25, past the limit of 22.
    settings.wrapWidth = 22.0f;
    const TextMeshGenerator& word = *TextMeshGeneratorCache::Get(settings);
    EXPECT_FLOAT_EQ(Left(word, 3), 15.0f);
    EXPECT_FLOAT_EQ(Left(word, 4), 0.0f) << "the fifth character passes 22";
    EXPECT_FLOAT_EQ(word.GetCursorPositions()[4].y, 12.0f);

    settings.text = u"aaaa aaaa";
    // The first word and the space end at 20 + 7 = 27, and the second word would end at 47, so it
    // moves down as a whole. The space still counts in the width.
    settings.wrapWidth = 40.0f;
    const TextMeshGenerator& words = *TextMeshGeneratorCache::Get(settings);
    EXPECT_FLOAT_EQ(Left(words, 5), 0.0f);
    EXPECT_FLOAT_EQ(words.GetCursorPositions()[5].y, 12.0f);
    EXPECT_FLOAT_EQ(words.GetTextRect().width, 27.0f) << "the pen where the moved word began";
}

TEST_F(TextGenerator, CentredLinesAreCentredOnZero)
{
    Font& font = FixedFont();
    TextGenerationSettings settings = Settings(font, u"aaaa\naa");
    settings.alignment = 1;
    const TextMeshGenerator& generator = *TextMeshGeneratorCache::Get(settings);
    // The lines are 20 and 10 wide, so they start at -10 and -5. Index 5 is the first letter after
    // the newline.
    EXPECT_FLOAT_EQ(Left(generator, 0), -10.0f);
    EXPECT_FLOAT_EQ(Left(generator, 5), -5.0f);
    EXPECT_FLOAT_EQ(generator.GetTextRect().x, -10.0f);
    EXPECT_FLOAT_EQ(generator.GetTextRect().width, 20.0f);
}

TEST_F(TextGenerator, PixelCorrectionSnapsToThePixelsOfAPoint)
{
    Font& font = FixedFont();
    // The glyph cache has already been built, so the new advance is written to both the list and
    // the cache.
    for (CharacterInfo* glyphs : {font.m_CharacterRects.data(), font.m_CharacterCache.data()})
        for (size_t i = 0; i < font.m_CharacterRects.size(); ++i)
            glyphs[i].advance = 5.3f;
    TextGenerationSettings settings = Settings(font, u"aaa");
    settings.pixelCorrect = true;
    settings.pixelsPerPoint = 2.0f;
    const TextMeshGenerator& generator = *TextMeshGeneratorCache::Get(settings);
    // At two pixels per point, 5.3 points are 10.6 pixels, which snap to 11 or 5.5 points. The
    // next cursor lands on 11 because it goes on from the snapped one; rounding the plain sum of
    // 10.6 points would give 21 pixels, or 10.5.
    EXPECT_FLOAT_EQ(generator.GetCursorPositions()[1].x, 5.5f);
    EXPECT_FLOAT_EQ(generator.GetCursorPositions()[2].x, 11.0f);
}

TEST_F(TextGenerator, CursorIndexFindsTheCursorAtItsOwnPosition)
{
    Font& font = FixedFont();
    const TextMeshGenerator& generator = *TextMeshGeneratorCache::Get(Settings(font, u"abc\nde"));
    const Rectf rect{100.0f, 50.0f, 200.0f, 100.0f};
    for (int32_t index = 0; index <= 6; ++index)
    {
        const Vector2f at = generator.GetCursorPosition(rect, index) + Vector2f(0.5f, 1.0f);
        EXPECT_EQ(generator.GetCursorIndexAtPosition(rect, at), index);
    }
    // A negative index is treated as the first cursor.
    EXPECT_EQ(generator.GetCursorPosition(rect, -3), generator.GetCursorPosition(rect, 0));
    EXPECT_EQ(generator.GetCursorIndexAtPosition(rect, {1000.0f, 80.0f}), 6) << "beyond the end: the last cursor";
}

TEST_F(TextGenerator, TheCacheReturnsOneObjectPerRequestAndPurgesAfterFiveUnusedFrames)
{
    Font& font = FixedFont();
    TextMeshGenerator* first = TextMeshGeneratorCache::Get(Settings(font, u"same"));
    EXPECT_EQ(TextMeshGeneratorCache::Get(Settings(font, u"same")), first);
    TextGenerationSettings any = Settings(font, u"same");
    // A request for any anchor accepts the generator made earlier, even though it asks for another
    // alignment.
    any.anchor = TextMeshGeneratorCache::kAnyAnchor;
    any.alignment = 2;
    EXPECT_EQ(TextMeshGeneratorCache::Get(any), first);
    TextMeshGenerator* other = TextMeshGeneratorCache::Get(Settings(font, u"other"));
    EXPECT_NE(other, first);
    // The two frames are one apart and lie on either side of the age limit, so Purge keeps the
    // first generator and drops the second.
    first->SetLastUsedFrame(-5);
    other->SetLastUsedFrame(-6);
    TextMeshGeneratorCache::Purge();
    EXPECT_EQ(TextMeshGeneratorCache::GetCount(), 1u);
    TextMeshGeneratorCache::Flush();
    EXPECT_EQ(TextMeshGeneratorCache::GetCount(), 0u);
}

TEST_F(TextGenerator, TooLongTextsAreCutWithAnErrorAtEachGeneration)
{
    Font& font = FixedFont();
    const std::u16string text(20000, u'a');
    // Indices are 16 bits wide and a character takes four vertices, so no more than 65536 / 4 =
    // 16384 characters could be addressed. The text is cut to stay below that.
    EXPECT_EQ(TextMeshGeneratorCache::Get(Settings(font, text))->GetCursorPositions().size(), 16383u);
    // Without the flush the second request could be answered from the cache and would log nothing,
    // leaving one error instead of two.
    TextMeshGeneratorCache::Flush();
    TextMeshGeneratorCache::Get(Settings(font, text));
    EXPECT_EQ(CountLogged(TextMeshGenerator::kTooLongError), 2);
}

TEST_F(TextGenerator, RichTextTagsDrawNothingAndBadNestingShowsThemAsText)
{
    Font& font = MakeTexturedFont(16);
    TextGenerationSettings settings = Settings(font, u"a<b>b</b>c");
    settings.richText = true;
    const TextMeshGenerator& bold = *TextMeshGeneratorCache::Get(settings);
    EXPECT_EQ(VisibleQuads(bold), 3);
    // These are the characters of the two tags: 1 to 3 for the opening one and 5 to 8 for the
    // closing one. Each has its cursor where its tag starts, while 0, 4 and 9 are the letters that
    // are drawn.
    for (int32_t index : {1, 2, 3, 5, 6, 7, 8})
    {
        EXPECT_TRUE(Collapsed(bold, index)) << index;
        const int32_t tagStart = index < 4 ? 1 : 5;
        EXPECT_FLOAT_EQ(bold.GetCursorPositions()[size_t(index)].x, bold.GetCursorPositions()[size_t(tagStart)].x);
    }
    EXPECT_FLOAT_EQ(bold.GetCursorPositions()[4].x, bold.GetCursorPositions()[1].x) << "the tag takes no room";
    EXPECT_GT(font.GetCharacterAdvance('b', 0, kFontStyleBold, 1.0f), 0.0f) << "the middle letter was asked for bold";

    // A wrong closing tag, a missing one and an unknown name each turn the whole text back into
    // plain characters.
    for (const char16_t* badlyNested : {u"a<b>b</i>c", u"a<b>bc", u"a<x>b</x>c"})
    {
        settings.text = badlyNested;
        const TextMeshGenerator& plain = *TextMeshGeneratorCache::Get(settings);
        EXPECT_EQ(VisibleQuads(plain), int(settings.text.size())) << "every code unit is a glyph";
    }
}

TEST_F(TextGenerator, ColoursByNameOrHexWithQuotesAndWhiteForUnknownValues)
{
    struct Case
    {
        const char16_t* text;
        ColorRGBA32 color;
    };
    const ColorRGBA32 red(255, 0, 0, 255);
    // Short forms double each digit, so #1234 equals #11223344, and a colour without alpha is
    // opaque. Five digits match no form and give white, but the tag still counts as a colour tag.
    const Case cases[] = {
        {u"<color=#f00>x</color>", red},
        {u"<COLOR=Red>x</color>", red},
        {u"<color=\"red\">x</color>", red},
        {u"<color=#11223344>x</color>", ColorRGBA32(0x11, 0x22, 0x33, 0x44)},
        {u"<color=#1234>x</color>", ColorRGBA32(0x11, 0x22, 0x33, 0x44)},
        {u"<color=nosuch>x</color>", ColorRGBA32(255, 255, 255, 255)},
        {u"<color=#12345>x</color>", ColorRGBA32(255, 255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        const std::u16string text = c.text;
        const TextFormatChanges changes = ParseRichTextTags(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
        // One change for the opening tag and one for the closing tag; both are indexed below, so a
        // wrong count has to stop the test here.
        ASSERT_EQ(changes.size(), 2u) << std::string(text.begin(), text.end());
        EXPECT_EQ(changes[0].flags, kFormatColor);
        EXPECT_TRUE(changes[0].format.color == c.color) << std::string(text.begin(), text.end());
        EXPECT_EQ(changes[1].flags, kFormatColor | kFormatClosing);
    }
}

TEST_F(TextGenerator, AQuadIsAnImageOfItsSizeInItsMaterialList)
{
    Font& font = FixedFont();
    TextGenerationSettings settings = Settings(font, u"a<quad material=1 size=20 x=0 y=0 width=0.5 height=0.5>b");
    settings.richText = true;
    const TextMeshGenerator& generator = *TextMeshGeneratorCache::Get(settings);
    // Material 1 needs a second index list. The letters a and b stay in list 0 and the quad goes
    // into list 1.
    ASSERT_EQ(generator.GetMesh().subMeshes.size(), 2u);
    EXPECT_EQ(VisibleQuads(generator, 0), 2);
    EXPECT_EQ(VisibleQuads(generator, 1), 1);
    // The quad is held by the tag's first character, index 1, whose vertices start at 4. It
    // measures 20 each way on screen, from its size, while x, y, width and height choose the part
    // of the image, here 0 to 0.5.
    const TextVertex* quad = &generator.GetMesh().vertices[4];
    EXPECT_FLOAT_EQ(quad[1].position.x - quad[0].position.x, 20.0f);
    EXPECT_FLOAT_EQ(quad[3].position.y - quad[0].position.y, 20.0f);
    EXPECT_FLOAT_EQ(quad[3].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(quad[3].uv.y, 0.0f);
    EXPECT_FLOAT_EQ(quad[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(quad[1].uv.y, 0.5f);
    // The 'a' takes 5 and the quad 20, so 'b' starts at 25.
    EXPECT_FLOAT_EQ(Left(generator, int32_t(settings.text.size()) - 1), 25.0f) << "the quad advances the pen by its width";
}

// Inputs a file or a script may hand over that the layout must survive.
TEST_F(TextGenerator, ZeroTabsFlatQuadsAndNegativeMaterialsStayFinite)
{
    Font& font = FixedFont();
    // A tab size of zero leaves no distance between tab stops, the quad has no height to scale by,
    // and -1 names no index list.
    TextGenerationSettings settings = Settings(font, u"a\tb\t<quad height=0>c<material=-1>d</material>");
    settings.richText = true;
    settings.tabSize = 0.0f;
    const TextMeshGenerator& generator = *TextMeshGeneratorCache::Get(settings);
    for (const TextVertex& vertex : generator.GetMesh().vertices)
    {
        EXPECT_TRUE(std::isfinite(vertex.position.x));
        EXPECT_TRUE(std::isfinite(vertex.position.y));
    }
    // The negative material gets no list of its own, so list 0 remains the only one, and the
    // layout warns once.
    EXPECT_EQ(generator.GetMesh().subMeshes.size(), 1u);
    EXPECT_EQ(CountLogged(FormatString(TextMeshGenerator::kTooManyMaterialsWarning, 8)), 1);
    // Cursor 1 stands before the first tab and cursor 2 after it.
    EXPECT_GE(generator.GetCursorPositions()[2].x, generator.GetCursorPositions()[1].x) << "a tab never moves back";
}
