/*
 * Runs a dynamic font against a real OpenGL ES context and checks that its glyphs reach the
 * texture's CPU image and that the texture grows under load. The fixture swaps in the device and
 * puts the global capabilities back afterwards. The test first caches a short word, then thousands
 * of characters at a larger size.
 */
#include <gtest/gtest.h>

#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/MesaGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "TextTestSupport.h"

namespace
{
// Dynamic fonts on the OpenGL ES device over headless Mesa, which updates textures through
// their CPU images.
class GlyphTextureOnMesa : public texttest::FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // The capabilities are global and creating the device may change them, so they are saved
        // before it exists.
        m_SavedCaps = GetDeviceCapabilities();
        m_Device.emplace();
        // After a skip GoogleTest leaves out the test body but still calls TearDown, which
        // therefore also has to work when no main device was set.
        if (!m_Device->ready)
            GTEST_SKIP() << "no headless OpenGL ES context";
        SetMainGfxDevice(m_Device->device);
    }

    void TearDown() override
    {
        // The fixture's objects go first, while the device is still there for their textures. The
        // global pointer is cleared before the device it refers to is destroyed.
        FontTest::TearDown();
        SetMainGfxDevice(nullptr);
        m_Device.reset();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    Font& TexturedFont()
    {
        Font& font = MakeFont();
        font.m_ConvertCase = Font::kDynamicFont;
        font.m_FontSize = 16;
        font.m_FontData = texttest::ReadFontFile(texttest::kDejaVuSans);
        font.m_FontNames.emplace_back("DejaVu Sans");
        font.m_Texture = PPtr<Texture>(Make<Texture2D>()->GetInstanceID());
        // The size, font data, names and texture must be in place before this call, which sets the
        // font up from them.
        font.OnPostLoad(1);
        return font;
    }

private:
    std::optional<MesaGfxDevice> m_Device;
    DeviceCapabilities m_SavedCaps;
};
}

TEST_F(GlyphTextureOnMesa, GlyphsGoThroughTheCpuImageAndThreeThousandCharactersGrowTheTexture)
{
    EXPECT_TRUE(GetDeviceCapabilities().updatesTexturesThroughImages);
    Font& font = TexturedFont();
    Texture2D& texture = *static_cast<Texture2D*>(font.m_Texture.Get());
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_TRUE(texture.IsReadable());

    const std::u16string hello = u"Hello";
    ASSERT_TRUE(font.CacheFontForText(reinterpret_cast<const uint16_t*>(hello.data()), 5, 0, 0, nullptr, 1.0f));
    PixelImageView image;
    ASSERT_TRUE(texture.GetImageView(image, 0, 0));
    size_t inked = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            inked += image.Row(y)[x] != 0;
    EXPECT_GT(inked, 50u) << "the glyphs are in the image the device was given";

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    ASSERT_EQ(FT_New_Face(library, texttest::kDejaVuSans, 0, &face), 0);
    std::u16string many;
    // Gathers characters that the font really has, starting after the space, as a missing one
    // would have no glyph of its own to cache. The upper bound also ends the loop before the
    // 16-bit code could wrap round to zero.
    for (char16_t code = 0x21; many.size() < 3000 && code < 0xFFF0; ++code)
        if (FT_Get_Char_Index(face, code) != 0)
            many.push_back(code);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    ASSERT_TRUE(font.CacheFontForText(reinterpret_cast<const uint16_t*>(many.data()), int32_t(many.size()), 48, 0, nullptr, 1.0f));
    EXPECT_GE(font.m_TexWidth, 512u);
    // Doubling the height first takes 512 x 512 to 512 x 1024 and then to 1024 x 1024, so the
    // texture is either square or twice as high as wide.
    EXPECT_TRUE(font.m_TexHeight == font.m_TexWidth || font.m_TexHeight == 2 * font.m_TexWidth) << "height first, then width";
    EXPECT_EQ(texture.GetDataWidth(), int(font.m_TexWidth));
    // The first, a middle and the last character must all still have a place in the texture after
    // it has grown.
    for (char16_t code : {many.front(), many[1500], many.back()})
        EXPECT_NE(font.GetCharacterRenderInfo(code, 48, 0, 1.0f).uv.width, 0.0f) << int(code);
}
