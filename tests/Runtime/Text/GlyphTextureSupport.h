/*
 * Provides a fixture that gives dynamic fonts a glyph texture on a recording device, so tests can
 * look at uploads without a graphics context. SetUp saves the global capabilities before changing
 * them and TearDown restores them last, which keeps one test's settings from reaching the next.
 */
#pragma once
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "TestSupport/RecordingTestDevice.h"
#include "TextTestSupport.h"

namespace texttest
{
// Dynamic fonts over DejaVu Sans with a glyph texture, on a recording device that takes
// sub-rectangle uploads (or, when a test says so, updates textures through their images).
class GlyphTextureTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().maxTextureSize = 4096;
        device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }

    void TearDown() override
    {
        // Fonts and textures are released while the device still exists; only then is the device
        // destroyed.
        FontTest::TearDown();
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    Font& MakeTexturedFont(int32_t fontSize = 16)
    {
        Font& font = MakeFont();
        font.m_ConvertCase = Font::kDynamicFont;
        font.m_FontSize = fontSize;
        font.m_FontData = ReadFontFile(kDejaVuSans);
        font.m_FontNames.emplace_back("DejaVu Sans");
        font.m_Texture = PPtr<Texture>(Make<Texture2D>()->GetInstanceID());
        font.OnPostLoad(1);
        return font;
    }

    // Caches the glyphs of the text at a scale of 1 and returns whether the font could take them
    // all in.
    static bool Request(Font& font, const std::u16string& text, int32_t size = 0, int32_t style = 0)
    {
        return font.CacheFontForText(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()), size, style,
                                     nullptr, 1.0f);
    }

    // The cast is unchecked, so this is only for fonts whose texture is a Texture2D, as
    // MakeTexturedFont sets it.
    static Texture2D& TextureOf(Font& font) { return *static_cast<Texture2D*>(font.m_Texture.Get()); }

    // Set as the main device in SetUp and not to be used once TearDown has destroyed that device.
    RecordingTestDevice* device = nullptr;

private:
    DeviceCapabilities m_SavedCaps;
};
}
