#include <gtest/gtest.h>

#include "GUIPassFixture.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Text/Font.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUISettings.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIStyleState.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptSceneHarness.h"

// The style's font and state backgrounds, and the measuring text fields place their cursor with: a character index to a
// pixel position and back, and how much of a text fits a width, inside one pass.
namespace
{
using namespace guitests;
using ManagedStyle = QuorlEngine::GUIStyle;
using ManagedContent = QuorlEngine::GUIContent;

bool SameColor(QuorlEngine::Color a, QuorlEngine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class GUIStyleTextTest : public GUIPassTest
{
protected:
    static ::GUIStyle& RecordOf(ManagedStyle* style)
    {
        return *NativeRecordField<::GUIStyle>(reinterpret_cast<ManagedObjectPtr>(style));
    }
};

TEST_F(GUIStyleTextTest, CursorPositionsAndIndicesRoundTripThroughTheFont)
{
    ManagedStyle* style = ManagedStyle::New("field");
    ASSERT_NE(RecordOf(style).GetCurrentFont(), nullptr);
    ManagedContent* content = ManagedContent::New(Vaxo::NewStringUtf8("cursor here"));
    const QuorlEngine::Rect field { 10.0f, 20.0f, 300.0f, 30.0f };

    Pass(GUIEvent(kNativeEventRepaint), [&] {
        float previousX = -1.0f;
        for (int32_t index : { 0, 3, 6, 11 })
        {
            const QuorlEngine::Vector2 position = style->GetCursorPixelPosition(field, content, index);
            EXPECT_GT(position.x, previousX) << index;
            EXPECT_EQ(style->GetCursorStringIndex(field, content, position), index) << index;
            previousX = position.x;
        }
        EXPECT_GE(style->GetCursorPixelPosition(field, content, 0).x, field.x);
        // Far right of the text is its end.
        EXPECT_EQ(style->GetCursorStringIndex(field, content, QuorlEngine::Vector2 { 305.0f, 25.0f }), 11);
    });
}

TEST_F(GUIStyleTextTest, CharactersThatFitGrowWithTheWidth)
{
    ManagedStyle* style = ManagedStyle::New("field");
    VString* text = Vaxo::NewStringUtf8("abcdefghij");
    const std::u16string native = u"abcdefghij";
    int32_t previous = -1;
    for (float width : { 0.0f, 20.0f, 45.0f, 1000.0f })
    {
        const int32_t fitting = style->GetNumCharactersThatFitWithinWidth(text, width);
        EXPECT_EQ(fitting, RecordOf(style).GetNumCharactersThatFitWithinWidth(native, width)) << width;
        EXPECT_GE(fitting, previous) << width;
        previous = fitting;
    }
    EXPECT_EQ(previous, 10);
}

TEST_F(GUIStyleTextTest, FontIsStoredByInstanceIDAndReadBackAsItsWrapper)
{
    ManagedStyle* style = ManagedStyle::New("titled");
    EXPECT_EQ(style->get_font(), nullptr);
    Font* font = GetDefaultGUIFont();
    ASSERT_NE(font, nullptr);
    auto* wrapper = reinterpret_cast<QuorlEngine::Object*>(GetOrCreateManagedWrapper(font));
    ASSERT_NE(wrapper, nullptr);

    style->set_font(wrapper);
    EXPECT_EQ(RecordOf(style).font, font->GetInstanceID());
    EXPECT_EQ(style->get_font(), wrapper);
    style->set_font(nullptr);
    EXPECT_EQ(RecordOf(style).font, kInstanceIDNone);

    // A script's call on no style reaches the body with a null self (no member call of C++ can).
    Vaxo::InternalCall<QuorlEngine::Object* (*)(ManagedStyle*)> fontOfNoStyle("QuorlEngine.GUIStyle::GetFontInternal()");
    EXPECT_EQ(scenetests::RaisedBy([&] { fontOfNoStyle.Get()(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(GUIStyleTextTest, CursorBlinksWithTheSkinsFlashSpeed)
{
    Pass(GUIEvent(kNativeEventRepaint), [&] {
        QuorlEngine::GUISettings* settings = QuorlEngine::GUI::get_skin()->get_settings();
        const float savedSpeed = settings->m_CursorFlashSpeed;
        const QuorlEngine::Color shown = settings->get_cursorColor();
        const double start = ClockSeconds();

        settings->m_CursorFlashSpeed = 0.0f;
        EXPECT_TRUE(SameColor(ManagedStyle::CursorColor(), shown));

        // Half a period apart, the cursor shows in exactly one of the two instants.
        settings->m_CursorFlashSpeed = 2.0f;
        const QuorlEngine::Color first = ManagedStyle::CursorColor();
        ClockSeconds() = start + 1.0;
        const QuorlEngine::Color second = ManagedStyle::CursorColor();
        EXPECT_NE(SameColor(first, shown), SameColor(second, shown));
        EXPECT_EQ((SameColor(first, shown) ? second : first).a, 0.0f);

        ClockSeconds() = start;
        settings->m_CursorFlashSpeed = savedSpeed;
    });
}

TEST_F(GUIStyleTextTest, StateBackgroundTakesOnlyTextures)
{
    ManagedStyle* style = ManagedStyle::New("boxed");
    QuorlEngine::GUIStyleState* hover = style->get_hover();
    EXPECT_EQ(hover->get_background(), nullptr);

    QuorlEngine::Texture2D* texture = QuorlEngine::Texture2D::New(4, 4);
    hover->set_background(texture);
    EXPECT_EQ(RecordOf(style).hover.background, texture->GetInstanceID());
    EXPECT_EQ(hover->get_background(), texture);
    EXPECT_EQ(RecordOf(style).normal.background, kInstanceIDNone);

    // The font is no texture: the state is left without a background.
    hover->set_background(reinterpret_cast<QuorlEngine::Object*>(GetOrCreateManagedWrapper(GetDefaultGUIFont())));
    EXPECT_EQ(hover->get_background(), nullptr);
}

// The settings scripts change at start-up reach the record and come back; a fresh record has the
// defaults, and the clip offset is one value under two names.
TEST_F(GUIStyleTextTest, SettingsAccessorsStoreInTheRecord)
{
    ManagedStyle* style = ManagedStyle::New("set");
    EXPECT_TRUE(style->get_richText());
    EXPECT_TRUE(style->get_stretchWidth());
    EXPECT_FALSE(style->get_stretchHeight());
    EXPECT_EQ(style->get_fontSize(), 0);

    style->set_clipping(1);
    style->set_fontSize(24);
    style->set_fontStyle(2);
    style->set_richText(false);
    style->set_imagePosition(2);
    style->set_Internal_clipOffset(QuorlEngine::Vector2 { 3.0f, -4.0f });
    const ::GUIStyle& record = RecordOf(style);
    EXPECT_EQ(record.clipping, 1);
    EXPECT_EQ(record.fontSize, 24);
    EXPECT_EQ(record.fontStyle, 2);
    EXPECT_FALSE(record.richText);
    EXPECT_EQ(record.imagePosition, 2);
    EXPECT_EQ(record.clipOffset.y, -4.0f);
    EXPECT_EQ(style->get_clipOffset().x, 3.0f);
    EXPECT_EQ(style->get_clipping(), 1);
    EXPECT_EQ(style->get_fontStyle(), 2);
    EXPECT_FALSE(style->get_richText());
    // Image only: the height no longer follows the width.
    style->set_wordWrap(true);
    EXPECT_FALSE(style->get_isHeightDependantOnWidth());
}

// Assigning a state copies its colour and background into the record; the style's wrapper stays
// the same object, and a null state raises with the record unchanged.
TEST_F(GUIStyleTextTest, AssigningAStateCopiesItsData)
{
    ManagedStyle* style = ManagedStyle::New("target");
    QuorlEngine::GUIStyleState* normal = style->get_normal();
    ManagedStyle* source = ManagedStyle::New("source");
    QuorlEngine::Texture2D* texture = QuorlEngine::Texture2D::New(4, 4);
    source->get_hover()->set_background(texture);
    source->get_hover()->set_textColor(QuorlEngine::Color { 0.0f, 1.0f, 0.0f, 1.0f });

    style->set_normal(source->get_hover());
    EXPECT_EQ(style->get_normal(), normal);
    EXPECT_EQ(RecordOf(style).normal.background, texture->GetInstanceID());
    EXPECT_TRUE(SameColor(normal->get_textColor(), QuorlEngine::Color { 0.0f, 1.0f, 0.0f, 1.0f }));
    EXPECT_EQ(scenetests::RaisedBy([style] { style->set_onFocused(nullptr); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RecordOf(style).onFocused.background, kInstanceIDNone);
}

TEST_F(GUIStyleTextTest, ScreenSizeAddsThePaddingUnlessFixed)
{
    ManagedStyle* style = ManagedStyle::New("padded");
    style->SetPadding(RectOffsetRecord { 2, 3, 1, 1 });
    const QuorlEngine::Vector2 free = style->CalcScreenSize(QuorlEngine::Vector2 { 10.2f, 5.0f });
    EXPECT_EQ(free.x, 16.0f);
    EXPECT_EQ(free.y, 7.0f);
    style->set_fixedHeight(20.0f);
    EXPECT_EQ(style->CalcScreenSize(QuorlEngine::Vector2 { 10.2f, 5.0f }).y, 20.0f);
}

// A prefix label drawn while another control's content is still converted leaves that content
// alone: it converts into its own.
TEST_F(GUIStyleTextTest, APrefixLabelKeepsTheSharedContent)
{
    ManagedStyle* style = ManagedStyle::New("label");
    ManagedContent* control = ManagedContent::New(Vaxo::NewStringUtf8("control"));
    ManagedContent* prefix = ManagedContent::New(Vaxo::NewStringUtf8("prefix"));
    Pass(GUIEvent(kNativeEventRepaint), [&] {
        const GUIContent& shared = ToNativeGUIContent(reinterpret_cast<ManagedObjectPtr>(control));
        ManagedStyle::Internal_DrawPrefixLabel(style->m_Ptr, QuorlEngine::Rect { 0.0f, 0.0f, 100.0f, 20.0f }, prefix, 0, false);
        EXPECT_EQ(shared.text, u"control");
        EXPECT_EQ(GetTemporaryPrefixLabelContent().text, u"prefix");
    });
}
}
