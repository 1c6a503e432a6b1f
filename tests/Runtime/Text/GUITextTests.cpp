/*
 * Checks a GUIText element on its own: its defaults, the font and material it settles on, and its
 * screen rectangle when there is nothing to show. Each test builds a labelled node through
 * MakeText and then gives it a font, or leaves the font out on purpose. Fonts name their default
 * material by instance ID, so the material has to exist before the font can point at it.
 */
#include <gtest/gtest.h>

#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/GUIText.h"
#include "TextTestSupport.h"

using TextRenderingPrivate::GUIText;

namespace
{
class GUITextElement : public texttest::FontTest
{
protected:
    // Attaches the element to a new node and resets it before setting the text, so that each test
    // starts from the defaults with only the text changed. No font is set here.
    GUIText& MakeText(const char* text)
    {
        GameObject& gameObject = MakeNode("Label");
        GUIText& element = Attach<GUIText>(gameObject);
        element.Reset();
        element.SetText(text);
        return element;
    }
};

TEST_F(GUITextElement, ResetGivesTheStoredDefaults)
{
    GUIText& text = MakeText("");
    // These fields are moved off their defaults first; otherwise the second Reset could do nothing
    // and the checks would still pass.
    text.m_Anchor = 8, text.m_Alignment = 2, text.m_PixelCorrect = false, text.m_LineSpacing = 3.0f, text.m_TabSize = 1.0f;
    text.m_PixelOffset = Vector2f(4.0f, 5.0f);
    text.Reset();
    EXPECT_EQ(text.m_Anchor, 0);
    EXPECT_EQ(text.m_Alignment, 0);
    EXPECT_TRUE(text.m_PixelCorrect);
    EXPECT_EQ(text.m_LineSpacing, 1.0f);
    EXPECT_EQ(text.m_TabSize, 4.0f);
    EXPECT_EQ(text.m_PixelOffset, Vector2f());
    EXPECT_TRUE(text.m_RichText);
    EXPECT_EQ(text.m_Color, ColorRGBA32(255, 255, 255, 255));
}

TEST_F(GUITextElement, AFontWithoutAMaterialDrawsWithTheFontsDefaultMaterial)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {"DejaVu Sans"});
    Material& fontMaterial = *Make<Material>();
    font.m_DefaultMaterial = PPtr<Material>(fontMaterial.GetInstanceID());
    GUIText& text = MakeText("Hello");
    text.SetFont(&font);
    Font* effectiveFont = nullptr;
    Material* effectiveMaterial = nullptr;
    ASSERT_TRUE(text.GetEffectiveFontAndMaterial(effectiveFont, effectiveMaterial));
    EXPECT_EQ(effectiveFont, &font);
    EXPECT_EQ(effectiveMaterial, &fontMaterial);

    // A material set on the element wins over the font's default material, which stays assigned to
    // the font.
    Material& own = *Make<Material>();
    text.SetMaterial(&own);
    ASSERT_TRUE(text.GetEffectiveFontAndMaterial(effectiveFont, effectiveMaterial));
    EXPECT_EQ(effectiveMaterial, &own);
}

TEST_F(GUITextElement, TheMaterialScriptsColourIsTheElementsOwnCopyMadeOnce)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {"DejaVu Sans"});
    Material& fontMaterial = *Make<Material>();
    fontMaterial.SetName("Text Material");
    font.m_DefaultMaterial = PPtr<Material>(fontMaterial.GetInstanceID());
    GUIText& text = MakeText("Hello");
    text.SetFont(&font);
    // The first call makes a copy of the font's default material and stores it on the element.
    // Later calls, and the lookup of the effective material, return that same copy, so changing
    // its colour leaves the font's material alone.
    Material* first = text.GetMaterialInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &fontMaterial);
    EXPECT_STREQ(first->GetName(), "Text Material (Instance)");
    EXPECT_EQ(text.GetMaterialInstance(), first) << "the stored copy is the element's own";
    Font* effectiveFont = nullptr;
    Material* effectiveMaterial = nullptr;
    ASSERT_TRUE(text.GetEffectiveFontAndMaterial(effectiveFont, effectiveMaterial));
    EXPECT_EQ(effectiveMaterial, first);
    // The element made this copy, not the fixture's Make, so the test destroys it itself.
    Object::DestroyAndFree(first);
}

TEST_F(GUITextElement, WithoutAnyFontNothingIsDrawnAndTheRectangleIsEmpty)
{
    GUIText& text = MakeText("Hello");
    const Rectf rect = text.GetScreenRect(Rectf{0.0f, 0.0f, 100.0f, 100.0f});
    EXPECT_EQ(rect, (Rectf{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Logged(GUIText::kMissingDefaultFont));
    // There is nothing to compare after this call; the test only needs Draw to return when no font
    // is found.
    text.Draw(Rectf{0.0f, 0.0f, 100.0f, 100.0f});
}

TEST_F(GUITextElement, AnEmptyTextHasAnEmptyRectangle)
{
    Font& font = MakeDynamicFont(texttest::kDejaVuSans, {"DejaVu Sans"});
    // The font gets a material so that the empty text is the only reason left for an empty
    // rectangle.
    font.m_DefaultMaterial = PPtr<Material>(Make<Material>()->GetInstanceID());
    GUIText& text = MakeText("");
    text.SetFont(&font);
    EXPECT_EQ(text.GetScreenRect(Rectf{0.0f, 0.0f, 100.0f, 100.0f}), (Rectf{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(Logged(GUIText::kMissingDefaultFont)) << "the font is there; only the text is empty";
}
}
