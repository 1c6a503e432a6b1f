/*
 * Glyphs are rendered with the default resources that the build produced, while the system font
 * query is replaced by one that finds nothing. Any character that renders therefore comes from the
 * built-in font.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Text/FontFaces.h"
#include "TextTestSupport.h"

namespace
{
SystemFontInfo NoSystemFonts(const char*, bool, bool) { return {}; }

// The default resources of the demo bundle the build wrote beside the player.
std::string BuiltDefaultResources()
{
    // The location is worked out from the running executable through Linux's /proc link: for a
    // binary in out/tests it is out/Tools/DemoBundle/Data.
    const std::filesystem::path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (tests.parent_path() / "Tools" / "DemoBundle" / "Data" / "quorl default resources").string();
}

class BuiltinFont : public texttest::FontTest
{
protected:
    void SetUp() override
    {
        texttest::FontTest::SetUp();
        // The tables are reset here and again at the end, so font lookups do not carry over
        // between tests.
        ResetSystemFontTables();
        SetPlatformFontQuery(&NoSystemFonts);
        CreatePersistentManager();
        // The remap has to be in place before a resource is looked up by its library path.
        GetPersistentManager().SetPathRemap("library/quorl default resources", BuiltDefaultResources());
        GetBuiltinResourceTable().RegisterDefaultResources();
    }
    void TearDown() override
    {
        // The loaded resources go first, while the persistent manager still exists.
        GetBuiltinResourceTable().DestroyLoadedResources();
        DestroyPersistentManager();
        SetPlatformFontQuery(nullptr);
        ResetSystemFontTables();
        texttest::FontTest::TearDown();
    }
};
}

TEST_F(BuiltinFont, TheBuiltDefaultResourcesHoldADynamicArialThatRendersA)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltDefaultResources()));
    Object* object = GetBuiltinResourceTable().GetResource(Font::kClassID, "Arial.ttf");
    ASSERT_NE(object, nullptr);
    Font& font = *static_cast<Font*>(object);
    EXPECT_TRUE(font.IsDynamic());
    EXPECT_EQ(font.m_FontSize, 16);
    ASSERT_FALSE(font.m_FontNames.empty());
    EXPECT_EQ(font.m_FontNames.front().view(), "DejaVu Sans") << "the embedded face names it";
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderCharacterBitmap(font, 'A', 0, 1.0f, 0, glyph));
    EXPECT_NE(glyph.pixels, nullptr);
    EXPECT_GT(glyph.advance, 0.0f);
}

TEST_F(BuiltinFont, CharactersNoOtherFaceHasComeFromTheBuiltinFont)
{
    // The family does not exist, so only the fallback can supply the glyph.
    Font& font = MakeDynamicFont(nullptr, {"No Such Family Anywhere"});
    GlyphBitmap glyph;
    ASSERT_TRUE(RenderCharacterBitmap(font, 'A', 0, 1.0f, 0, glyph));
    EXPECT_NE(glyph.pixels, nullptr);
}
