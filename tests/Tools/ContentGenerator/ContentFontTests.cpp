/*
 * Checks the bitmap fonts by reading the generated glyph file back and comparing it with the
 * renderer that made it. Parse turns the text into a ParsedFont, using Tokens to split a line and
 * ValueOf to read a number. The first test renders each character again through LabelRenderer and
 * derives the rectangle and offsets the file should hold once the outline is added. The second
 * uses a parsed rectangle to look at the pixels of the atlas itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/GlyphFonts.h"
#include "Tools/ContentGenerator/LabelRenderer.h"

namespace
{
struct ParsedGlyph
{
    int x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
};

struct ParsedFont
{
    int lineHeight = 0, base = 0, atlasWidth = 0, atlasHeight = 0;
    std::map<int, ParsedGlyph> glyphs;
};

// Splits at each single space, so two spaces in a row give an empty token between them. The rest
// of the line is added after the loop, so even an empty line yields one token and tokens[0] can be
// read without a check.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    for (size_t space = line.find(' '); space != std::string::npos; space = line.find(' ', start))
    {
        tokens.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    tokens.push_back(line.substr(start));
    return tokens;
}

// Reads the number after the equals sign: "width=12" gives 12. Without a sign, npos + 1 wraps to 0
// and the whole token is read. stoi throws if no number starts there.
int ValueOf(const std::string& token)
{
    return std::stoi(token.substr(token.find('=') + 1));
}

// Reads a glyph file the way the game's bitmap font does: common values by position, char
// lines by key, every other line ignored.
ParsedFont Parse(const std::string& text)
{
    namespace F = Content::Fonts;
    ParsedFont font;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens[0] == F::kCommonLine)
        {
            font.lineHeight = ValueOf(tokens.at(1));
            font.base = ValueOf(tokens.at(2));
            font.atlasWidth = ValueOf(tokens.at(3));
            font.atlasHeight = ValueOf(tokens.at(4));
        }
        else if (tokens[0] == F::kCharLine)
        {
            ParsedGlyph glyph;
            // Maps each key to the member it fills. The pointers lead into the local glyph, which
            // is copied into the font only after the loop has filled it.
            const std::map<std::string, int*> fields = {{F::kXKey, &glyph.x},           {F::kYKey, &glyph.y},           {F::kWidthKey, &glyph.width},
                                                        {F::kHeightKey, &glyph.height}, {F::kXOffsetKey, &glyph.xOffset}, {F::kYOffsetKey, &glyph.yOffset},
                                                        {F::kXAdvanceKey, &glyph.xAdvance}};
            for (size_t i = 1; i < tokens.size(); ++i)
            {
                const auto field = fields.find(tokens[i].substr(0, tokens[i].find('=')));
                if (field != fields.end())
                    *field->second = ValueOf(tokens[i]);
            }
            // The character code is taken by position, from the first token after the line's name.
            // A second line for the same code replaces the first.
            font.glyphs[ValueOf(tokens.at(1))] = glyph;
        }
    }
    return font;
}
}

TEST(ContentFontTest, EachGlyphFileParsesWithTheFreeTypeMetricsItWasMadeFrom)
{
    LabelRenderer labels;
    ASSERT_TRUE(labels.Ready());
    for (const GlyphFontSpec& spec : GameGlyphFonts())
    {
        const GlyphFont font = RenderGlyphFont(spec, labels);
        const ParsedFont parsed = Parse(font.glyphFile);
        const LabelRenderer::LineMetrics metrics = labels.Metrics(spec.pixelHeight);
        EXPECT_EQ(parsed.lineHeight, metrics.lineHeight) << spec.name;
        EXPECT_EQ(parsed.base, metrics.ascender) << spec.name;
        EXPECT_EQ(parsed.atlasWidth, font.atlas.Width()) << spec.name;
        EXPECT_EQ(parsed.atlasHeight, font.atlas.Height()) << spec.name;
        // The same size here and each code found below mean that the file holds no character
        // beyond the expected ones.
        ASSERT_EQ(parsed.glyphs.size(), GlyphFontCodes().size()) << spec.name;
        for (int code : GlyphFontCodes())
        {
            ASSERT_EQ(parsed.glyphs.count(code), 1u) << spec.name << " " << code;
            const ParsedGlyph& glyph = parsed.glyphs.at(code);
            LabelRenderer::Glyph rendered;
            ASSERT_TRUE(labels.Render(static_cast<char32_t>(code), spec.pixelHeight, rendered)) << code;
            EXPECT_EQ(glyph.xAdvance, rendered.advance) << spec.name << " " << code;
            // A character without ink, such as a space, gets no outline either: only its advance
            // and its zero width are checked.
            if (rendered.width == 0)
            {
                EXPECT_EQ(glyph.width, 0) << spec.name << " " << code;
                continue;
            }
            // The outline lies on both sides of the ink: with an outline of 2, ink 10 wide needs a
            // rectangle 14 wide, and its left edge moves 2 to the left.
            EXPECT_EQ(glyph.width, rendered.width + 2 * kGlyphOutline) << spec.name << " " << code;
            EXPECT_EQ(glyph.height, rendered.height + 2 * kGlyphOutline) << spec.name << " " << code;
            EXPECT_EQ(glyph.xOffset, rendered.left - kGlyphOutline) << spec.name << " " << code;
            // The renderer measures top upwards from the baseline, the file measures down from the
            // top of the line. With an ascender of 30, a top of 22 and an outline of 2, the offset
            // is 30 - 22 - 2 = 6.
            EXPECT_EQ(glyph.yOffset, metrics.ascender - rendered.top - kGlyphOutline) << spec.name << " " << code;
            // The sum is one past the last column, so a glyph may end exactly at the atlas's edge.
            EXPECT_LE(glyph.x + glyph.width, parsed.atlasWidth) << spec.name << " " << code;
            EXPECT_LE(glyph.y + glyph.height, parsed.atlasHeight) << spec.name << " " << code;
        }
    }
}

TEST(ContentFontTest, AGlyphsRectangleHoldsItsInkWhiteInsideADarkOutline)
{
    LabelRenderer labels;
    const GlyphFont font = RenderGlyphFont(GameGlyphFonts().front(), labels);
    // Copied by value, because the parsed font is a temporary that is gone after this statement.
    const ParsedGlyph glyph = Parse(font.glyphFile).glyphs.at('I');
    // The middle of the I's stem is white and opaque; the rectangle's corner is clear.
    const RgbaImage::Pixel& stem = font.atlas.At(glyph.x + glyph.width / 2, glyph.y + glyph.height / 2);
    EXPECT_EQ(stem.a, 255);
    // Opacity alone would also fit the outline, which is opaque but dark; full red tells the ink
    // from it.
    EXPECT_EQ(stem.r, 255);
    EXPECT_EQ(font.atlas.At(glyph.x, glyph.y).a, 0);
}
