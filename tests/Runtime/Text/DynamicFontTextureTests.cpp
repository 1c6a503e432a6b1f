/*
 * Puts dynamic fonts on a recording test device and checks what reaches the glyph texture: its
 * first blank state, the texels of a glyph, and how the texture is rebuilt, grown or refused once
 * it is crowded. A test makes its font, requests characters, then reads the device's recorded
 * uploads, the font's glyph records and the texture. Expected pixels come from FreeType directly,
 * through a library and face opened apart from the font's own. Device capabilities are shared
 * state that some tests change before they make their font, and upload counts are taken beforehand
 * so that only the step under test is measured.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "GlyphTextureSupport.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
class GlyphTexture : public texttest::GlyphTextureTest
{
protected:
    // FreeType's own unhinted rendering of the code at the size, as tight rows.
    static std::vector<uint8_t> FreeTypeBitmap(uint32_t code, int32_t size, uint32_t& width, uint32_t& height)
    {
        // On a failed start or open the result stays empty and width and height keep the caller's
        // values, so callers set both to 0 first.
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        std::vector<uint8_t> pixels;
        if (FT_Init_FreeType(&library) != 0)
            return pixels;
        if (FT_New_Face(library, texttest::kDejaVuSans, 0, &face) == 0)
        {
            // Character sizes are in 26.6 fixed point, hence the factor 64. At 72 dpi a point is
            // one pixel, so size 32 passes 2048 and gives 32 pixels per em; the width of 0 means
            // the same as the height.
            FT_Set_Char_Size(face, 0, size * 64, 72, 72);
            // The result is compared byte for byte, so hinting has to be off here: a hinted
            // outline covers different pixels.
            FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
            // The bitmap belongs to the face's glyph slot. Its pixels must be copied out before
            // FT_Done_Face.
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            width = bitmap.width;
            height = bitmap.rows;
            // Rows lie pitch bytes apart, which can be more than width. With width 5 and pitch 8,
            // five bytes of each row are kept and three skipped, so the result has exactly width *
            // height bytes.
            for (uint32_t row = 0; row < height; ++row)
                pixels.insert(pixels.end(), bitmap.buffer + row * bitmap.pitch, bitmap.buffer + row * bitmap.pitch + width);
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        return pixels;
    }

    // Distinct characters DejaVu Sans draws, from Latin Extended-A on.
    static std::u16string DrawnCharacters(size_t count)
    {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        std::u16string text;
        FT_Init_FreeType(&library);
        if (FT_New_Face(library, texttest::kDejaVuSans, 0, &face) == 0)
        {
            // Glyph index 0 means the face lacks the character. Combining marks, 0x300 to 0x36F,
            // are passed over because they can have no advance, and the growth test expects a
            // positive one from each character. The search ends at 0x2000, so the text can come
            // out shorter than count.
            for (char16_t code = 0x100; text.size() < count && code < 0x2000; ++code)
                if (FT_Get_Char_Index(face, code) != 0 && code != 0x34F && !(code >= 0x300 && code < 0x370))
                    text.push_back(code);
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        return text;
    }

    // The bytes of the texture's last sub-rectangle upload, turned back when the glyph was stored
    // on its side.
    std::vector<uint8_t> LastGlyphTexels(bool flipped) const
    {
        // Needs at least one recorded upload, and must be called before another glyph is uploaded,
        // since it reads the newest one.
        const RecordingTestDevice::SubUpload& upload = device->subUploads.back();
        if (!flipped)
            return upload.bytes;
        // Stored row w-1-i, column h-1-j holds source row j, column i; stored width h, height w.
        const int32_t h = upload.width;
        const int32_t w = upload.height;
        std::vector<uint8_t> source(size_t(w * h));
        // For a source 3 wide and 2 high, the upload is 2 wide and 3 high. Source texel (0, 0) is
        // read from (3-1-0)*2 + (2-1-0) = 5, the last byte, and the last source texel from byte 0.
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
                source[size_t(j * w + i)] = upload.bytes[size_t((w - 1 - i) * h + (h - 1 - j))];
        return source;
    }
};
}

TEST_F(GlyphTexture, PostLoadMakesAnEmptyAlpha8TextureWithPagesForTheFontSize)
{
    Font& font = MakeTexturedFont(16);
    const Texture2D& texture = TextureOf(font);
    EXPECT_EQ(texture.GetDataWidth(), 256);
    EXPECT_EQ(texture.GetDataHeight(), 256);
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(font.m_Packer.GetPageSize(), 128u) << "8 x 16 pixels";
    ASSERT_FALSE(device->subUploads.empty());
    // No character has been requested yet, so the newest upload is the blanking of the whole
    // texture: 256 * 256 = 65536 zero bytes.
    const RecordingTestDevice::SubUpload& clear = device->subUploads.back();
    EXPECT_EQ(clear.width, 256);
    EXPECT_EQ(clear.height, 256);
    EXPECT_EQ(clear.format, kTexFormatAlpha8);
    EXPECT_EQ(std::count(clear.bytes.begin(), clear.bytes.end(), 0), 256 * 256);

    // With no font size there is nothing to derive a page size from, so the 64 set by hand has to
    // outlast the reset.
    font.m_FontSize = 0;
    font.m_Packer.SetPageSize(64);
    ASSERT_TRUE(font.ResetCachedTexture());
    EXPECT_EQ(font.m_Packer.GetPageSize(), 64u) << "a font without a size keeps its pages";
}

// The glyphs live only in the device copy here: reloading every texture (as a texture limit change
// does) neither deletes that copy nor uploads the blank image over it.
TEST_F(GlyphTexture, ReloadingAllTexturesLeavesTheGlyphsOnTheDevice)
{
    Font& font = MakeTexturedFont(16);
    ASSERT_TRUE(Request(font, u"abc", 16));
    const Texture2D& texture = TextureOf(font);
    // Counted after the request, so the glyphs' own uploads are not mistaken for uploads of the
    // reload.
    const size_t uploads = device->uploads.size();
    const size_t subUploads = device->subUploads.size();
    Texture::ReloadAllTextures(true, true, false);
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_EQ(std::count(device->deletedTextures.begin(), device->deletedTextures.end(), texture.GetTextureID()), 0);
    EXPECT_EQ(device->uploads.size(), uploads);
    EXPECT_EQ(device->subUploads.size(), subUploads);
}

TEST_F(GlyphTexture, GlyphTexelsAreFreeTypesOwnBitmapAndWideGlyphsLieOnTheirSide)
{
    Font& font = MakeTexturedFont(16);
    struct Case
    {
        char16_t code;
        bool flipped;
    };
    // The em dash is wider than it is high and is stored turned; the bar and 'g' are higher than
    // wide and stay upright. Each character is new to the font, so each request makes an upload
    // for LastGlyphTexels to find.
    for (const Case& c : {Case{u'|', false}, Case{u'\u2014', true}, Case{u'g', false}})
    {
        ASSERT_TRUE(Request(font, std::u16string(1, c.code), 32));
        const Font::RenderInfo info = font.GetCharacterRenderInfo(c.code, 32, 0, 1.0f);
        EXPECT_EQ(info.flipped, c.flipped) << int(c.code);
        EXPECT_LT(info.uv.height, 0.0f) << "the rectangle runs back up from its bottom";
        uint32_t width = 0;
        uint32_t height = 0;
        const std::vector<uint8_t> expected = FreeTypeBitmap(c.code, 32, width, height);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(LastGlyphTexels(c.flipped), expected) << int(c.code);
        // Texture coordinates are fractions of the 256-texel side: 4 texels are 4/256 = 0.015625.
        // A turned glyph's stored width is its source height.
        EXPECT_FLOAT_EQ(info.uv.width * 256.0f, float(c.flipped ? height : width));
    }
}

TEST_F(GlyphTexture, StaticFontsAndControlCharactersLeaveTheTextureAlone)
{
    Font& font = MakeTexturedFont(16);
    const size_t uploads = device->subUploads.size();
    // Characters without a picture still count as a successful request; they just leave no glyph
    // record and no upload.
    EXPECT_TRUE(Request(font, u"\t\n\r\x01"));
    EXPECT_TRUE(font.m_CharacterRects.empty());
    EXPECT_EQ(device->subUploads.size(), uploads);

    // This font is not dynamic. Request and reset both answer true without adding a record.
    Font& fixed = MakeFont();
    EXPECT_TRUE(Request(fixed, u"abc"));
    EXPECT_TRUE(fixed.ResetCachedTexture());
    EXPECT_TRUE(fixed.m_CharacterRects.empty());
}

TEST_F(GlyphTexture, CharactersFittingAWidthAreCountedAtTheFontsOwnSize)
{
    Font& font = MakeTexturedFont(16);
    const std::u16string text = u"iiiiiiiiii";
    // The request comes first because the advance is read from a glyph record that has to exist.
    // Size 0 stands for the font's own size.
    const float advance = [&] {
        Request(font, text);
        return font.GetCharacterAdvance('i', 0, 0, 1.0f);
    }();
    ASSERT_GT(advance, 0.0f);
    const auto count = [&](int32_t size, float width) {
        return font.CountCharactersFittingWidth(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()), size,
                                                0, width);
    };
    // Three whole advances fit into 3.5. In the next call the width would hold twenty, but the
    // text ends after ten. A missing glyph gives -1, which keeps it apart from a width that fits
    // nothing.
    EXPECT_EQ(count(0, advance * 3.5f), 3);
    EXPECT_EQ(count(0, advance * 20.0f), 10);
    EXPECT_EQ(count(40, 1000.0f), -1) << "nothing was provided at size 40";
}

TEST_F(GlyphTexture, AFullTextureIsRebuiltWithThisFramesGlyphsAndGrowsOnlyWhenTheyCrowdIt)
{
    Font& font = MakeTexturedFont(16);
    // With this offset 'A', code 65, is stored under index 60. A rebuild that requested the bare
    // index again would bring back '<', code 60.
    font.m_AsciiStartOffset = 5; // survivors must come back as their own characters
    ASSERT_TRUE(Request(font, u"A", 0));
    const Font::RenderInfo before = font.GetCharacterRenderInfo('A', 0, 0, 1.0f);
    // Distinct large glyphs of earlier frames until the first rebuild: it resets at the same size.
    for (char16_t code : DrawnCharacters(200))
    {
        // Frame 0 on 'A' and -1 on the other records leave 'A' as the one earlier glyph the
        // rebuild has to keep. The marks are set again on each pass because the last request added
        // a record.
        for (CharacterInfo& glyph : font.m_CharacterCache)
            glyph.lastUsedInFrame = glyph.index == 'A' - 5 ? 0 : -1;
        const size_t glyphs = font.m_CharacterRects.size();
        ASSERT_TRUE(Request(font, std::u16string(1, code), 48));
        // A request normally adds a record, so a lower count shows that the texture was rebuilt
        // and old glyphs were dropped.
        if (font.m_CharacterRects.size() < glyphs)
            break;
    }
    EXPECT_EQ(font.m_CharacterRects.size(), 2u) << "'A' and the new glyph";
    EXPECT_EQ(font.m_TexWidth, 256u);
    EXPECT_EQ(font.m_TexHeight, 256u) << "few glyphs of this frame: reset at the same size";
    const Font::RenderInfo after = font.GetCharacterRenderInfo('A', 0, 0, 1.0f);
    EXPECT_EQ(after.vert.width, before.vert.width) << "'A' survived the rebuild as 'A'";
    EXPECT_GT(after.vert.width, 0.0f);

    // One request with many more glyphs than fit: it grows 256 x 512, 512 x 512, ...
    const std::u16string many = DrawnCharacters(300);
    // These glyphs belong to a single request, so none may be dropped to make room and the texture
    // has to grow.
    ASSERT_TRUE(Request(font, many, 48));
    EXPECT_GT(font.m_TexHeight, 256u);
    // Height doubles before width, so at each stage the texture is either square or twice as high
    // as wide.
    EXPECT_TRUE(font.m_TexHeight == font.m_TexWidth || font.m_TexHeight == 2 * font.m_TexWidth);
    EXPECT_EQ(TextureOf(font).GetDataHeight(), int(font.m_TexHeight));
    for (char16_t code : many)
        EXPECT_GT(font.GetCharacterAdvance(code, 48, 0, 1.0f), 0.0f) << int(code);
}

TEST_F(GlyphTexture, GrowingBeyondTheDeviceLimitFailsWithTheOverflowError)
{
    GetDeviceCapabilities().maxTextureSize = 512;
    Font& font = MakeTexturedFont(16);
    font.SetName("Overflowing");
    const std::u16string many = DrawnCharacters(600);
    // Sharing 512 x 512 among 600 glyphs leaves about 436 texels each, roughly 21 by 21, which is
    // too little at size 64.
    EXPECT_FALSE(Request(font, many, 64));
    const std::string error = FormatString(Font::kTextureOverflowError, "Overflowing", 512);
    EXPECT_EQ(CountLogged(error), 1);
    // The failed request leaves the texture at the limit, not at a size the device cannot hold.
    EXPECT_EQ(font.m_TexWidth, 512u);
    EXPECT_EQ(font.m_TexHeight, 512u);
}

TEST_F(GlyphTexture, NegativePaddingAndSpacingFromAFileCountAsZero)
{
    Font& font = MakeTexturedFont(16);
    // Set after the font is made and before the request, as the glyph's placement is what uses
    // them. Taken as they are, they could push a rectangle past the left or top edge.
    font.m_CharacterPadding = -3;
    font.m_CharacterSpacing = -2;
    ASSERT_TRUE(Request(font, u"ab"));
    for (const RecordingTestDevice::SubUpload& upload : device->subUploads)
    {
        EXPECT_GE(upload.x, 0);
        EXPECT_GE(upload.y, 0);
    }
    for (const CharacterInfo& glyph : font.m_CharacterRects)
        EXPECT_GE(glyph.uv.x, 0.0f);
}

TEST_F(GlyphTexture, ThroughImagesGlyphsLandInTheCpuImageWithOneApplyPerRequest)
{
    // Set before the font is made, because the check below expects no sub-rectangle upload at all,
    // those of the font's creation included.
    GetDeviceCapabilities().updatesTexturesThroughImages = true;
    Font& font = MakeTexturedFont(16);
    const size_t uploads = device->uploads.size();
    ASSERT_TRUE(Request(font, u"|"));
    EXPECT_TRUE(device->subUploads.empty());
    EXPECT_EQ(device->uploads.size(), uploads + 1) << "one apply for the request";
    PixelImageView image;
    ASSERT_TRUE(TextureOf(font).GetImageView(image, 0, 0));
    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<uint8_t> expected = FreeTypeBitmap('|', 16, width, height);
    const Font::RenderInfo info = font.GetCharacterRenderInfo('|', 0, 0, 1.0f);
    // Adding 0.5 before the cast rounds to the nearest texel; a product of 2.9999 would otherwise
    // be cut to 2.
    const int32_t x = int32_t(info.uv.x * 256.0f + 0.5f);
    // The height is negative, so adding it to y gives the first row: a bottom at 20 with height
    // -15 starts at row 5.
    const int32_t y = int32_t((info.uv.y + info.uv.height) * 256.0f + 0.5f);
    // Compared row by row, since the image's rows span the whole texture while the expected rows
    // are tight.
    for (uint32_t row = 0; row < height; ++row)
        EXPECT_EQ(std::vector<uint8_t>(image.Row(y + int32_t(row)) + x, image.Row(y + int32_t(row)) + x + width),
                  std::vector<uint8_t>(expected.begin() + row * width, expected.begin() + (row + 1) * width));
}
