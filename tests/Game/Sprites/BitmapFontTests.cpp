#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Game/Sprites/BitmapFont.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "FixtureFont.h"
#include "GlyphBoxes.h"
#include "SpriteTestBehaviour.h"
#include "ScriptingAPI/Mesh.h"
#include "TestSupport/LogLineCapture.h"

namespace
{
using Game::BitmapFont;
using Game::FontGlyph;
using Game::QuadRecord;
using QuorlEngine::Vector3;
using fixturefont::FontOf;
using fixturefont::kGlyphFile;
using fixturefont::Text;

std::string RaisedMessage(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        return Vaxo::DescribeException(raised.GetException());
    }
    return "";
}

bool SameGlyph(const FontGlyph& a, const FontGlyph& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.xOffset == b.xOffset && a.yOffset == b.yOffset
        && a.xAdvance == b.xAdvance;
}

TEST(GameFontParseTest, TheCommonLineAndEveryGlyphFieldAreRead)
{
    BitmapFont* font = FontOf(kGlyphFile);
    EXPECT_EQ(font->lineHeight, 20.0f);
    EXPECT_EQ(font->baseLine, 16);
    EXPECT_EQ(font->textureWidth, 128);
    EXPECT_EQ(font->textureHeight, 64);
    EXPECT_EQ(font->quadBatch->textureWidth, 128);
    EXPECT_TRUE(SameGlyph(font->GlyphOf(u'A'), FontGlyph {0, 0, 10, 12, 1, 2, 10}));
    EXPECT_TRUE(SameGlyph(font->GlyphOf(u'\u00e9'), FontGlyph {30, 0, 10, 16, 0, -2, 10}));
    EXPECT_TRUE(SameGlyph(font->GlyphOf(u' '), FontGlyph {0, 0, 0, 0, 0, 0, 10}));
    EXPECT_TRUE(SameGlyph(font->GlyphOf(u'Q'), FontGlyph {70, 0, 10, 15, 0, 2, 11}));
    // Codes 0 and -3 give no glyph; unlisted codes and codes past the table are empty.
    EXPECT_TRUE(SameGlyph(font->GlyphOf(0), FontGlyph {}));
    EXPECT_TRUE(SameGlyph(font->GlyphOf(u'Z'), FontGlyph {}));
    EXPECT_TRUE(SameGlyph(font->GlyphOf(u'\u20ac'), FontGlyph {}));
}

TEST(GameFontParseTest, AMalformedLineRaisesOneFormatFailureNamingTheLine)
{
    const struct
    {
        const char* line;
        const char* reason;
    } cases[] = {
        {"common lineHeight=20 base=16 scaleW=128", "truncated"},
        {"common lineHeight=20 base scaleW=128 scaleH=64", "missing"},
        {"common lineHeight=2x base=16 scaleW=128 scaleH=64", "not an integer"},
        {"char id=70 x=1 y=2 width", "missing"},
        {"char id=70 x=1 y=2 width=", "not an integer"},
        {"char id=99999999999 x=1", "not an integer"},
        {"char", "truncated"},
    };
    for (const auto& c : cases)
    {
        const std::string message = RaisedMessage([&] { FontOf(std::string(kGlyphFile) + c.line + "\n"); });
        EXPECT_NE(message.find("System.FormatException"), std::string::npos) << c.line << ": " << message;
        EXPECT_NE(message.find("fixture, line 15"), std::string::npos) << c.line << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.line << ": " << message;
    }
}

TEST(GameFontParseTest, ACodePastTheTableIsSkippedWithOneWarningAndTheRestIsRead)
{
    const LogLineCapture log;
    BitmapFont* font = FontOf(std::string(kGlyphFile) + "char id=300 x=1 y=1 width=5 height=5 xoffset=0 yoffset=0 xadvance=5\n"
                              + "char id=68 x=90 y=0 width=9 height=12 xoffset=0 yoffset=2 xadvance=10\n");
    EXPECT_EQ(font->GlyphOf(u'D').width, 9);
    EXPECT_TRUE(SameGlyph(font->GlyphOf(300), FontGlyph {}));
    EXPECT_EQ(log.CountContaining("Glyph file fixture, line 15: code 300"), 1);
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 1);
}

// The glyph quads under a text quad, in the order they were laid out.
std::vector<const QuadRecord*> GlyphsOf(BitmapFont* font, int textQuad)
{
    std::vector<const QuadRecord*> glyphs;
    const QuadRecord& text = font->quadBatch->Record(textQuad);
    for (int i = 0; i < text.childCount; ++i)
        glyphs.push_back(&font->quadBatch->Record(Vaxo::ArrayAt<int32_t>(text.children, i)));
    return glyphs;
}

TEST(GameFontLayoutTest, AlignmentsScalesAndSpecialCharacters)
{
    // A glyph's centre: pen x + (xoffset + width / 2) units; pen y starts half a line below the
    // anchor and goes down a line per line; the glyph sits (lineHeight - yoffset - height / 2 -
    // base) units above the pen.
    const struct
    {
        const char* text;
        int alignH, alignV;
        float quadScale, scale;
        std::vector<Vector3> centres;
    } cases[] = {
        {"AB\nC", 4, 4, 1, 1, {{96, 56, 0}, {104, 56, 0}, {100, 37, 0}}},
        {"AB", 1, 0, 1, 1, {{86, 36, 0}, {94, 36, 0}}},
        {"AB", 0, 0, 1, 1, {{106, 36, 0}, {114, 36, 0}}},
        {"AB", 0, 3, 1, 1, {{106, 56, 0}, {114, 56, 0}}},
        {"AB", 0, 0, 1, 2, {{112, 22, 0}, {128, 22, 0}}},
        {"AB", 0, 0, 2, 1, {{112, 22, 0}, {128, 22, 0}}},
        {"A A", 0, 0, 1, 1, {{106, 36, 0}, {126, 36, 0}}},
        {"", 0, 0, 1, 1, {}},
        {"A\n\nA", 0, 0, 1, 1, {{106, 36, 0}, {106, -4, 0}}},
        {"\xc3\xa9\xe2\x82\xac" "A", 0, 0, 1, 1, {{105, 38, 0}, {116, 36, 0}}},
    };
    // "AB" and "C" centre on x = 100, the two-line block on y = 50; an advance of 10 moves the pen
    // 20 units at scale 2 or quad scale 2; the space and "€" (no glyph) draw nothing.
    for (const auto& c : cases)
    {
        BitmapFont* font = FontOf(kGlyphFile);
        font->SetQuadScale(c.quadScale);
        const int textQuad = font->AddText(Text(c.text), c.alignH, c.alignV, Vector3 {100, 50, 0}, c.scale);
        ASSERT_GE(textQuad, 0);
        EXPECT_TRUE(font->quadBatch->Record(textQuad).hidden) << c.text;
        const std::vector<const QuadRecord*> glyphs = GlyphsOf(font, textQuad);
        ASSERT_EQ(glyphs.size(), c.centres.size()) << c.text;
        EXPECT_EQ(font->quadBatch->activeCount, static_cast<int>(c.centres.size()) + 1) << c.text;
        for (size_t i = 0; i < glyphs.size(); ++i)
        {
            EXPECT_NEAR(glyphs[i]->position.x, c.centres[i].x, 1e-3f) << c.text << " glyph " << i;
            EXPECT_NEAR(glyphs[i]->position.y, c.centres[i].y, 1e-3f) << c.text << " glyph " << i;
            EXPECT_EQ(glyphs[i]->scale, c.scale) << c.text;
        }
    }
}

TEST(GameFontLayoutTest, SetTextReplacesTheGlyphsUnderTheSameTextQuad)
{
    BitmapFont* font = FontOf(kGlyphFile);
    const int textQuad = font->AddText(Text("ABC"), 0, 0, Vector3 {0, 0, 0}, 1);
    font->SetText(textQuad, Text("Q"), 0, 0, 1);
    EXPECT_EQ(GlyphsOf(font, textQuad).size(), 1u);
    EXPECT_EQ(font->quadBatch->activeCount, 2);
    font->RemoveText(textQuad);
    EXPECT_EQ(font->quadBatch->activeCount, 0);
}

TEST(GameFontLayoutTest, ColourKeepsAlphaAndAlphaKeepsColour)
{
    BitmapFont* font = FontOf(kGlyphFile);
    const int textQuad = font->AddText(Text("AB"), 0, 0, Vector3 {0, 0, 0}, 1);
    font->SetTextAlpha(textQuad, 0.25f);
    font->SetTextColor(textQuad, 0.1f, 0.2f, 0.3f, 0.9f);
    for (const QuadRecord* glyph : GlyphsOf(font, textQuad))
    {
        EXPECT_FLOAT_EQ(glyph->color.r, 0.1f);
        EXPECT_FLOAT_EQ(glyph->color.b, 0.3f);
        EXPECT_FLOAT_EQ(glyph->color.a, 0.25f);
    }
    font->SetTextAlpha(textQuad, 0.75f);
    for (const QuadRecord* glyph : GlyphsOf(font, textQuad))
    {
        EXPECT_FLOAT_EQ(glyph->color.g, 0.2f);
        EXPECT_FLOAT_EQ(glyph->color.a, 0.75f);
    }
}

std::vector<Vector3> VerticesOf(QuorlEngine::Mesh* mesh)
{
    VArrayOf<Vector3>* vertices = mesh->get_vertices();
    return {VArrayElements<Vector3>(vertices), VArrayElements<Vector3>(vertices) + Vaxo::ArrayLengthOrZero(vertices)};
}

bool SameVertices(const std::vector<Vector3>& a, const std::vector<Vector3>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

TEST(GameFontLayoutTest, BakingMovesEveryTextIntoTheModelOfANewSprite)
{
    BitmapFont* font = FontOf(kGlyphFile);
    Game::SpriteLayer* full = spritetests::NewLayer(0);
    font->AddText(Text("AB"), 0, 0, Vector3 {0, 0, 0}, 1);
    font->AddText(Text("Q"), 0, 0, Vector3 {0, 40, 0}, 1);
    EXPECT_EQ(font->BakeToSprite(full, Vector3 {0, 0, 0}), -1);
    EXPECT_EQ(font->quadBatch->activeCount, 5);

    font->quadBatch->UpdateMesh();
    const std::vector<Vector3> shown = VerticesOf(font->quadBatch->mesh);
    Game::SpriteLayer* layer = spritetests::NewLayer(2);
    const int sprite = font->BakeToSprite(layer, Vector3 {5, 6, 0});
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(font->quadBatch->activeCount, 0);
    const Game::SpriteRecord& record = layer->Record(sprite);
    EXPECT_EQ(record.kind, 13);
    ASSERT_TRUE(record.hasModel);
    EXPECT_EQ(Vaxo::StringToUtf8(record.model->get_name()), "BakedText");
    EXPECT_EQ(record.model->get_transform()->get_position(), (Vector3 {5, 6, 0}));
    QuorlEngine::Mesh* modelMesh = record.model->GetComponent<QuorlEngine::MeshFilter>()->get_mesh();
    EXPECT_TRUE(SameVertices(VerticesOf(modelMesh), shown));
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(modelMesh->get_triangles()), Vaxo::ArrayLengthOrZero(font->quadBatch->mesh->get_triangles()));

    // The model keeps its own mesh: the font's next texts do not reach it.
    font->AddText(Text("C"), 0, 0, Vector3 {90, 0, 0}, 1);
    font->quadBatch->UpdateMesh();
    EXPECT_TRUE(SameVertices(VerticesOf(modelMesh), shown));
    layer->Destroy();
}

float DistanceFrom(const QuadRecord* glyph, Vector3 centre) { return std::hypot(glyph->position.x - centre.x, glyph->position.y - centre.y); }

// Clockwise from straight up, in degrees within [0, 360).
float BearingFrom(const QuadRecord* glyph, Vector3 centre)
{
    const float degrees = std::atan2(glyph->position.x - centre.x, glyph->position.y - centre.y) * 57.29578f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

TEST(GameFontCircleTest, CopiesSpreadEvenlyOnTheGlyphRadius)
{
    BitmapFont* font = FontOf(kGlyphFile);
    const Vector3 centre {10, 20, 0};
    const int textQuad = font->AddCircularText(Text("A"), 2, false, 0, centre, 1, 100, 0);
    const std::vector<const QuadRecord*> glyphs = GlyphsOf(font, textQuad);
    ASSERT_EQ(glyphs.size(), 3u);
    // The glyph stands at lineHeight - yoffset - height / 2 - lineHeight / 2 + radius = 102; the
    // arc is measured through its feet, lineHeight - (yoffset + height) - lineHeight / 2 + radius = 96.
    const float middle = 6.0f * 360.0f / (96.0f * 3.1415927f * 2.0f);
    for (size_t k = 0; k < glyphs.size(); ++k)
    {
        EXPECT_NEAR(DistanceFrom(glyphs[k], centre), 102.0f, 1e-3f);
        EXPECT_NEAR(BearingFrom(glyphs[k], centre), middle + 120.0f * static_cast<float>(k), 1e-2f);
        EXPECT_FALSE(glyphs[k]->frame.flipX);
    }
    font->SetCircularText(textQuad, Text("AB"), -1, false, 0, 1, 100, 0);
    EXPECT_TRUE(GlyphsOf(font, textQuad).empty());
}

TEST(GameFontCircleTest, InsideRunsTheOtherWayWithFlippedGlyphs)
{
    BitmapFont* font = FontOf(kGlyphFile);
    const Vector3 centre {0, 0, 0};
    const int outside = font->AddCircularText(Text("AB"), 0, false, 1, centre, 1, 100, 90);
    const int inside = font->AddCircularText(Text("AB"), 0, true, 1, centre, 1, 100, 90);
    const std::vector<const QuadRecord*> out = GlyphsOf(font, outside);
    const std::vector<const QuadRecord*> in = GlyphsOf(font, inside);
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_GT(BearingFrom(out[1], centre), BearingFrom(out[0], centre));
    EXPECT_LT(BearingFrom(in[1], centre), BearingFrom(in[0], centre));
    // The span of 2 x width is centred on the start angle, mirrored about it inside.
    EXPECT_NEAR(BearingFrom(out[0], centre) - 90.0f, 90.0f - BearingFrom(in[0], centre), 1e-2f);
    for (const QuadRecord* glyph : in)
        EXPECT_TRUE(glyph->frame.flipX && glyph->frame.flipY);
}

// Glyphs standing on a circle close in towards the centre: on a small circle, glyphs one advance
// (and the letter spacing) apart at the radius would meet at their feet.
TEST(GameFontCircleTest, NeighbouringGlyphsOnACircleKeepApartAtTheirFeet)
{
    BitmapFont* font = FontOf(kGlyphFile);
    for (bool inside : {false, true})
    {
        const int textQuad = font->AddCircularText(Text("AAAA"), 0, inside, 0, Vector3 {0, 0, 0}, 1, 14, 0);
        const std::vector<fixturefont::GlyphBox> boxes = fixturefont::GlyphBoxes(font->quadBatch, textQuad);
        ASSERT_EQ(boxes.size(), 4u);
        for (size_t i = 0; i + 1 < boxes.size(); ++i)
            EXPECT_FALSE(fixturefont::GlyphsOverlap(boxes[i], boxes[i + 1])) << "inside " << inside << ", glyphs " << i << " and " << i + 1;
    }
}
}

// A circular text's lines stack across the circle one line height apart, the block's middle on
// the radius; the first line stands on the side its glyphs' tops face (outwards, or towards the
// centre when inside), so the lines read in order where the copy is upright.
TEST(GameFontCircleTest, LinesStandOneLineHeightApartAroundTheRadius)
{
    BitmapFont* font = FontOf(kGlyphFile);
    const Vector3 centre {0, 0, 0};
    struct Row
    {
        bool inside;
        float firstLine, secondLine;   // the lines' radii: 100 +- half the line height of 20
    };
    for (const Row& row : {Row {false, 110, 90}, Row {true, 90, 110}})
    {
        SCOPED_TRACE(row.inside);
        const int textQuad = font->AddCircularText(Text("AB\nA"), 1, row.inside, 0, centre, 1, 100, 30);
        const std::vector<const QuadRecord*> glyphs = GlyphsOf(font, textQuad);
        ASSERT_EQ(glyphs.size(), 6u);
        // Each line is laid out in every copy before the next line; a glyph A stands 2 further out than its line.
        for (int copy = 0; copy < 2; ++copy)
        {
            EXPECT_NEAR(DistanceFrom(glyphs[2 * copy], centre), row.firstLine + 2, 1e-3f);
            EXPECT_NEAR(DistanceFrom(glyphs[4 + copy], centre), row.secondLine + 2, 1e-3f);
        }
        // Both lines start at the copy's angle, each spaced on its own circle.
        const int single = font->AddCircularText(Text("A"), 0, row.inside, 0, centre, 1, row.secondLine, 30);
        EXPECT_NEAR(BearingFrom(glyphs[4], centre), BearingFrom(GlyphsOf(font, single)[0], centre), 1e-3f);
        EXPECT_NEAR(font->CircularTextArc(Text("AB\nA"), row.inside, 1, 100), font->CircularTextArc(Text("AB"), row.inside, 1, row.firstLine), 1e-4f);
        // Glyphs A and B are 12 high: the block reaches 6 past each line's glyph centres.
        const BitmapFont::CircleReach reach = font->CircularTextReach(Text("AB\nA"), row.inside, 1, 100);
        EXPECT_NEAR(reach.nearest, 92 - 6, 1e-3f);
        EXPECT_NEAR(reach.farthest, 112 + 6, 1e-3f);
    }
}
