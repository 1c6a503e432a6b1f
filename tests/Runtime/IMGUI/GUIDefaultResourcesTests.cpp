/*
 * Checks the built-in resources the GUI falls back on (clip texture, clip materials, default font
 * and skin) and the conversion of a colour to bytes. The resource tests run on a fixture that
 * registers the built-in resources and installs a device that draws nothing, while the colour test
 * needs no setup. Asking again for the clip texture or the clip material must give the same
 * object.
 */
#include <gtest/gtest.h>

#include "IMGUITestSupport.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"

namespace
{
using GUIDefaultResourcesTest = imguitest::GUIResourcesTest;
}

TEST_F(GUIDefaultResourcesTest, TheClipTextureIsTransparentOnItsOutermostRingOnly)
{
    Texture2D* texture = GetGUIClipTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetDataHeight(), 16);
    EXPECT_EQ(texture->GetHideFlags(), 61);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, 0) << "point";
    EXPECT_EQ(texture->GetSettings().m_WrapMode, 1) << "clamped";
    PixelImageView image;
    ASSERT_TRUE(texture->GetImageView(image, 0, 0));
    // In both pairs the first texel lies on the outer ring and the second one step inside it, so a
    // missing or wider ring fails.
    EXPECT_EQ(image.Row(7)[0], 0);
    EXPECT_EQ(image.Row(7)[1], 255);
    EXPECT_EQ(image.Row(15)[15], 0);
    EXPECT_EQ(image.Row(14)[14], 255);
    EXPECT_EQ(GetGUIClipTexture(), texture) << "made once";
}

TEST_F(GUIDefaultResourcesTest, TheClipMaterialsUseTheBuiltInShaders)
{
    Material* clip = GetGUIClipMaterial();
    Material* text = GetGUIClipTextMaterial();
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(clip->GetShader()->GetName(), std::string("Hidden/Internal-GUITextureClip"));
    EXPECT_EQ(text->GetShader()->GetName(), std::string("Hidden/Internal-GUITextureClipText"));
    EXPECT_FALSE(clip->LacksUsableShader());
    EXPECT_EQ(clip->GetHideFlags(), 61);
    EXPECT_EQ(GetGUIClipMaterial(), clip);
}

TEST_F(GUIDefaultResourcesTest, WithoutAScriptFontStylesUseTheBuiltInFont)
{
    Font* builtin = GetDefaultGUIFont();
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(builtin->GetName(), std::string("Arial"));
    Font& own = *Make<Font>();
    SetDefaultGUIFont(&own);
    EXPECT_EQ(GetDefaultGUIFont(), &own);
    // Null drops the override, and the built-in font comes back.
    SetDefaultGUIFont(nullptr);
    EXPECT_EQ(GetDefaultGUIFont(), builtin);
}

TEST_F(GUIDefaultResourcesTest, EverySkinModeGetsTheSameSkin)
{
    EXPECT_EQ(GetDefaultGUISkin(0), GetDefaultGUISkin(2));
}

TEST(GUIColorBytes, ChannelsAreClampedScaledAndRoundedUp)
{
    const ColorRGBA32 bytes = GUIColorToBytes(ColorRGBAf(1.2f, 0.5f, -1.0f, 0.25f));
    // 1.2 is cut to 1 and gives 255, -1 is cut to 0, 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 =
    // 63.75 gives 64.
    EXPECT_EQ(bytes.r, 255);
    EXPECT_EQ(bytes.g, 128);
    EXPECT_EQ(bytes.b, 0);
    EXPECT_EQ(bytes.a, 64);
}
