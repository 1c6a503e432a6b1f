#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "TestSupport/StoredObjects.h"
#include "TextTestSupport.h"

namespace
{
using texttest::Glyph;

// A font as older versions stored it: the grid fields up to version 3, no descent before 5.
struct OlderFont
{
    // Selects the layout: 1 to 3 add the grid fields, 4 has neither those nor a descent, and 5 has
    // the descent alone.
    int16_t version = 5;
    EngineString name;
    int32_t asciiStartOffset = 0;
    float tracking = 1.0f;
    float lineSpacing = 2.0f;
    int32_t characterSpacing = 1;
    int32_t characterPadding = 0;
    int32_t convertCase = 0;
    PPtr<Material> material;
    std::vector<CharacterInfo> glyphs;
    PPtr<Texture> texture;
    std::map<std::pair<uint16_t, uint16_t>, float> kerning;
    float pixelScale = 0.1f;
    bool gridFont = false;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<std::pair<int32_t, float>> perCharacterKerning;
    dynamic_array<char> data = dynamic_array<char>(kMemFont);
    // A float in the stored form although the font keeps an integer, so a test can store
    // fractions, huge values and NaN.
    float fontSize = 0.0f;
    float ascent = 5.0f;
    float descent = 0.0f;
    uint32_t defaultStyle = 0;
    std::vector<EngineString> names;
    std::vector<PPtr<Font>> fallbacks;
    int32_t renderingMode = 0;

    // The same function feeds the tree builder and the byte writer, so the tree cannot disagree
    // with the bytes. The order of the calls is the layout; moving one changes the stored form.
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(name, "m_Name", 1);
        transfer.Transfer(asciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(tracking, "m_Tracking");
        transfer.Transfer(lineSpacing, "m_LineSpacing");
        transfer.Transfer(characterSpacing, "m_CharacterSpacing");
        transfer.Transfer(characterPadding, "m_CharacterPadding");
        transfer.Transfer(convertCase, "m_ConvertCase");
        transfer.Transfer(material, "m_DefaultMaterial");
        transfer.Transfer(glyphs, "m_CharacterRects");
        transfer.Transfer(texture, "m_Texture", 1);
        transfer.Transfer(kerning, "m_KerningValues", 1);
        transfer.Transfer(pixelScale, "m_PixelScale", 1);
        transfer.Align();
        // These fields sit between the pixel scale and the font data, so the version must be set
        // before the transfer starts.
        if (version <= 3)
        {
            transfer.Transfer(gridFont, "m_GridFont");
            transfer.Transfer(columns, "m_FontCountX");
            transfer.Transfer(rows, "m_FontCountY");
            transfer.Transfer(perCharacterKerning, "m_PerCharacterKerning");
        }
        transfer.Transfer(data, "m_FontData", 1);
        // The byte array before this can end at any offset, so the stream is aligned before the
        // float that follows.
        transfer.Align();
        transfer.Transfer(fontSize, "m_FontSize", 1);
        transfer.Transfer(ascent, "m_Ascent", 1);
        if (version >= 5)
            transfer.Transfer(descent, "m_Descent", 1);
        transfer.Transfer(defaultStyle, "m_DefaultStyle", 1);
        transfer.Transfer(names, "m_FontNames", 1);
        transfer.Transfer(fallbacks, "m_FallbackFonts", 1);
        transfer.Align();
        transfer.Transfer(renderingMode, "m_FontRenderingMode");
    }

    StoredObject Store()
    {
        StoredObject stored;
        // The first pass records only names, types and flags. The enclosing Base node exists in
        // the tree alone, which is why the byte pass below has no BeginField.
        TypeTreeBuilder builder(stored.tree, kTransferNoOptions);
        builder.BeginField("Base", "Font", this, kNoTransferFlags);
        TransferFields(builder);
        builder.EndField();
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        MemoryBlockWriter writer(bytes);
        StreamWriteTransfer write(writer, kTransferNoOptions);
        TransferFields(write);
        // The writer is completed before the bytes are copied, so the copy holds the whole output.
        writer.Complete();
        stored.bytes.assign(bytes.begin(), bytes.end());
        return stored;
    }
};

class FontStoredForm : public texttest::FontTest
{
protected:
    // A failed read is reported but does not stop the test, and the font is returned either way.
    Font& Read(const StoredObject& stored)
    {
        Font& font = MakeFont();
        EXPECT_TRUE(ReadStored(font, stored));
        return font;
    }

    // Gives the bytes alone, without a tree, so only a reader for the current layout can use them.
    static std::vector<uint8_t> Written(Font& font)
    {
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        MemoryBlockWriter writer(bytes);
        StreamWriteTransfer write(writer, kTransferNoOptions);
        font.VirtualTransfer(write);
        writer.Complete();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    // No tree is at hand here, so the bytes must match the font's current layout and the reader's
    // byte order exactly. The result tells whether the stream failed, not whether the values are
    // right.
    template<class Reader>
    bool ReadPlain(Font& font, const std::vector<uint8_t>& bytes)
    {
        MemoryBlockReader stream(bytes.data(), bytes.size());
        Reader reader(stream, kTransferNoOptions, kMemBaseObject);
        font.VirtualTransfer(reader);
        return !stream.HasFailed();
    }
};

// Nearly every value differs from a plain default, so a field read from the wrong place shows. The
// glyph names no scale, and the test expects 1 for it.
constexpr const char* kStaticFontJson =
    "{\"m_Name\": \"Pixel\", \"m_AsciiStartOffset\": 32, \"m_LineSpacing\": 9, \"m_FontSize\": 13.7, \"m_Ascent\": 7,"
    " \"m_Descent\": -2, \"m_DefaultStyle\": 2, \"m_FontNames\": [\"Pixel\", \"Mono\"], \"m_FontRenderingMode\": 3,"
    " \"m_KerningValues\": [{\"first\": {\"first\": 65, \"second\": 86}, \"second\": -1.5}],"
    " \"m_CharacterRects\": [{\"index\": 33, \"uv\": {\"x\": 0.5, \"y\": 0, \"width\": 0.25, \"height\": 0.5},"
    " \"vert\": {\"x\": 0, \"y\": 0, \"width\": 8, \"height\": -9}, \"advance\": 8, \"flipped\": true}]}";
}

TEST_F(FontStoredForm, TheStoredFieldsInOrderWithTheirTypesAndFlags)
{
    const StoredObject stored = DescribeStored("Font", "{}");
    EXPECT_EQ(stored.tree.GetNode(0).m_Version, Font::kTransferVersion);
    // The third value is the lowest bit of the field's meta flags, the only bit compared below.
    const std::tuple<const char*, const char*, uint32_t> expected[] = {
        {"m_Name", "string", 1},           {"m_AsciiStartOffset", "int", 0},   {"m_Tracking", "float", 0},
        {"m_LineSpacing", "float", 0},     {"m_CharacterSpacing", "int", 0},   {"m_CharacterPadding", "int", 0},
        {"m_ConvertCase", "int", 0},       {"m_DefaultMaterial", "PPtr<Material>", 0}, {"m_CharacterRects", "vector", 0},
        {"m_Texture", "PPtr<Texture>", 1}, {"m_KerningValues", "map", 1},      {"m_PixelScale", "float", 1},
        {"m_FontData", "vector", 1},       {"m_FontSize", "float", 1},         {"m_Ascent", "float", 1},
        {"m_Descent", "float", 1},         {"m_DefaultStyle", "unsigned int", 1}, {"m_FontNames", "vector", 1},
        {"m_FallbackFonts", "vector", 1},  {"m_FontRenderingMode", "int", 0},
    };
    size_t next = 0;
    // Node 0 is the font itself. Deeper nodes describe the insides of strings, vectors and maps,
    // so only depth 1 is matched against the list.
    for (size_t i = 1; i < stored.tree.GetNodeCount(); ++i)
    {
        if (stored.tree.GetNode(i).m_Depth != 1)
            continue;
        // Stops before reading past the list if the tree has more fields than expected; the count
        // after the loop catches one with fewer.
        ASSERT_LT(next, std::size(expected));
        const auto& [name, type, meta] = expected[next++];
        EXPECT_STREQ(stored.tree.GetNameText(i), name);
        EXPECT_STREQ(stored.tree.GetTypeText(i), type) << name;
        EXPECT_EQ(stored.tree.GetNode(i).m_MetaFlag & 1u, meta) << name;
    }
    EXPECT_EQ(next, std::size(expected));
    const size_t glyphNode = FindStoredField(stored.tree, "flipped");
    ASSERT_LT(glyphNode, stored.tree.GetNodeCount()) << "the glyph record's node is built from an empty list";
}

TEST_F(FontStoredForm, EveryReaderKeepsTheFieldsInBothByteOrders)
{
    // Shared by the three readers, so each of them is held to the same values.
    auto expectSame = [](const Font& font) {
        EXPECT_EQ(font.m_AsciiStartOffset, 32);
        EXPECT_EQ(font.m_FontSize, 13) << "stored sizes are truncated";
        EXPECT_FLOAT_EQ(font.m_Descent, -2.0f);
        EXPECT_EQ(font.m_DefaultStyle, 2u);
        ASSERT_EQ(font.m_FontNames.size(), 2u);
        EXPECT_EQ(font.m_FontNames[1].view(), "Mono");
        EXPECT_EQ(font.m_FontRenderingMode, 3);
        EXPECT_FLOAT_EQ(font.m_KerningValues.Find({65, 86}), -1.5f);
        ASSERT_EQ(font.m_CharacterRects.size(), 1u);
        const CharacterInfo& glyph = font.m_CharacterRects[0];
        EXPECT_EQ(glyph.index, 33u);
        EXPECT_EQ(glyph.uv, (Rectf{0.5f, 0.0f, 0.25f, 0.5f}));
        EXPECT_EQ(glyph.vert, (Rectf{0.0f, 0.0f, 8.0f, -9.0f}));
        EXPECT_TRUE(glyph.flipped);
        EXPECT_FLOAT_EQ(glyph.scale, 1.0f);
    };
    Font& checked = Read(DescribeStored("Font", kStaticFontJson));
    expectSame(checked);
    Font& plain = MakeFont();
    // The input is what the first font wrote, so this step checks the writer as well as the plain
    // reader.
    ASSERT_TRUE(ReadPlain<StreamReadTransfer>(plain, Written(checked)));
    expectSame(plain);
    Font& swapped = MakeFont();
    // The last argument asks for the description's bytes in the other byte order, which this
    // reader turns back.
    ASSERT_TRUE(ReadPlain<SwappedStreamReadTransfer>(swapped, DescribeStored("Font", kStaticFontJson, true).bytes));
    expectSame(swapped);
}

TEST_F(FontStoredForm, OlderVersionsAreConverted)
{
    OlderFont version1;
    version1.version = 1;
    Font& first = Read(version1.Store());
    EXPECT_FLOAT_EQ(first.m_LineSpacing, 3.0f) << "version 1 adds one line";
    // The descent uses the converted line spacing: 2 + 1 = 3, then 5 - 3 = 2. Taking the stored
    // spacing would give 3.
    EXPECT_FLOAT_EQ(first.m_Descent, 5.0f - 3.0f);

    OlderFont version4;
    version4.version = 4;
    Font& fourth = Read(version4.Store());
    EXPECT_FLOAT_EQ(fourth.m_LineSpacing, 2.0f);
    // No line is added from version 4, so the result is 5 - 2 = 3.
    EXPECT_FLOAT_EQ(fourth.m_Descent, 5.0f - 2.0f) << "descent from ascent and line spacing";

    OlderFont renamed;
    renamed.glyphs = {Glyph(3, 0, 0, 6.0f)};
    StoredObject stored = renamed.Store();
    // Only the name in the tree changes; the bytes stay as they were. The reader has to match the
    // old name to find the advance.
    RenameStoredField(stored.tree, "advance", "width");
    EXPECT_FLOAT_EQ(Read(stored).m_CharacterRects.at(0).advance, 6.0f) << "\"width\" is the former \"advance\"";
}

TEST_F(FontStoredForm, AGridFontBecomesOneGlyphPerCell)
{
    OlderFont grid;
    grid.version = 2;
    grid.gridFont = true;
    grid.columns = 16;
    grid.rows = 16;
    grid.asciiStartOffset = 32;
    // Both pairs name code 49. Less the start offset of 32 that is cell 17, so they compete for
    // the same glyph.
    grid.perCharacterKerning = {{32 + 17, 0.5f}, {32 + 17, 0.25f}};
    Font& font = Read(grid.Store());
    ASSERT_EQ(font.m_CharacterRects.size(), 256u);
    const CharacterInfo& cell = font.m_CharacterRects[17]; // column 1, row 1
    EXPECT_EQ(cell.index, 17u);
    EXPECT_FLOAT_EQ(cell.uv.x, 1.0f / 16);
    // Rows count from the top but texture coordinates from the bottom. Row 1 ends 2/16 below the
    // top, so its lower edge is at 0.875.
    EXPECT_FLOAT_EQ(cell.uv.y, 1.0f - 2.0f / 16);
    EXPECT_FLOAT_EQ(cell.uv.width, 1.0f / 16);
    EXPECT_FLOAT_EQ(cell.uv.height, 1.0f / 16);
    EXPECT_FLOAT_EQ(cell.advance, 0.25f) << "the last kerning pair of a cell wins";
    // Reading leaves a negative scale for the grid, and the post-load below replaces it.
    EXPECT_FLOAT_EQ(font.m_PixelScale, -16.0f);

    // Without a texture the post-load takes a pixel scale of 1.
    font.OnPostLoad(0);
    EXPECT_FLOAT_EQ(font.m_PixelScale, 1.0f);
    // Rectangles are filled in by the post-load: at scale 1 a cell is one unit wide and runs one
    // unit down.
    EXPECT_EQ(font.m_CharacterRects[0].vert, (Rectf{0.0f, 0.0f, 1.0f, -1.0f}));
    EXPECT_FLOAT_EQ(font.m_CharacterRects[0].advance, 1.0f);
    EXPECT_EQ(font.m_CharacterCache.size(), 256u);
}

TEST_F(FontStoredForm, GridsWithoutCellsOrTooManyAreRefused)
{
    // The first two have no cells. The third has positive sides but 300 * 300 = 90000 cells, which
    // is over what the reader accepts.
    for (auto [columns, rows] : {std::pair{0, 16}, std::pair{16, -1}, std::pair{300, 300}})
    {
        // Cleared for each grid, so that the single error counted below belongs to this one.
        scenetest::LoggedMessages().clear();
        OlderFont grid;
        grid.version = 3;
        grid.gridFont = true;
        grid.columns = columns;
        grid.rows = rows;
        Font& font = Read(grid.Store());
        EXPECT_TRUE(font.m_CharacterRects.empty()) << columns << "x" << rows;
        // A refused grid gets a scale of 1, neither the stored 0.1 nor the negative scale of an
        // accepted grid.
        EXPECT_FLOAT_EQ(font.m_PixelScale, 1.0f);
        EXPECT_EQ(CountLogged(Font::kGridSizeError), 1);
    }
}

TEST_F(FontStoredForm, StoredSizesSaturateAndNaNReadsAsZero)
{
    // Fractions are cut towards zero, so -13.7 gives -13 and not -14. Values beyond the integer
    // range stop at its ends; a bare cast of those or of NaN would be undefined in C++.
    const std::pair<float, int32_t> cases[] = {
        {13.7f, 13}, {-13.7f, -13}, {1e20f, std::numeric_limits<int32_t>::max()},
        {-1e20f, std::numeric_limits<int32_t>::min()}, {std::nanf(""), 0},
    };
    for (auto [stored, read] : cases)
    {
        OlderFont font;
        font.fontSize = stored;
        EXPECT_EQ(Read(font.Store()).m_FontSize, read) << stored;
    }
}

TEST_F(FontStoredForm, ReadGlyphListsReplaceTheHeldOnesAndDynamicFontsStoreNone)
{
    Font& font = MakeFont();
    // Five records are held before the read. Three must remain afterwards, not eight, so reading
    // replaces the list instead of adding to it.
    font.m_CharacterRects.assign(5, Glyph(1));
    OlderFont three;
    three.glyphs = {Glyph(1), Glyph(2), Glyph(3)};
    ASSERT_TRUE(ReadStored(font, three.Store()));
    EXPECT_EQ(font.m_CharacterRects.size(), 3u);

    Font& dynamic = MakeFont();
    dynamic.m_ConvertCase = Font::kDynamicFont;
    dynamic.m_CharacterRects.assign(50, Glyph(1));
    Font& reread = MakeFont();
    // The fifty records must not reach the bytes, while the setting that makes the font dynamic
    // must, or the font read back would count as static.
    ASSERT_TRUE(ReadPlain<StreamReadTransfer>(reread, Written(dynamic)));
    EXPECT_TRUE(reread.m_CharacterRects.empty());
    EXPECT_TRUE(reread.IsDynamic());

    // A dynamic font's stored glyphs are read and dropped.
    OlderFont storedGlyphs;
    storedGlyphs.convertCase = Font::kDynamicFont;
    // The two records still take up room in the bytes, so they have to be read past to reach the
    // fields behind them.
    storedGlyphs.glyphs = {Glyph(1), Glyph(2)};
    EXPECT_TRUE(Read(storedGlyphs.Store()).m_CharacterRects.empty());
}
