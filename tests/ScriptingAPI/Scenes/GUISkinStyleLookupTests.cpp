#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUISettings.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIStyleState.h"
#include "ScriptingAPI/IMGUI/GUIScrollViewRecord.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptSceneHarness.h"

// Finding a skin's styles by name in any letter case, custom styles hiding slots, the red error
// style for missing names; and the per-control state objects.
namespace
{
using QuorlEngine::GUISkin;
using ManagedStyle = QuorlEngine::GUIStyle;

VString* StyleName(const char* text) { return Vaxo::NewStringUtf8(text); }

class GUISkinStyleLookupTest : public ::testing::Test
{
protected:
    static void SetCustom(GUISkin* skin, std::initializer_list<ManagedStyle*> styles)
    {
        auto* array = Vaxo::NewArrayOf<ManagedStyle*>(int32_t(styles.size()));
        int32_t i = 0;
        for (ManagedStyle* style : styles)
            VArrayElements<ManagedStyle*>(array)[i++] = style;
        skin->set_customStyles(array);
    }
};

TEST_F(GUISkinStyleLookupTest, NamesAreFoundInAnyLetterCaseAndLaterCustomStylesWin)
{
    GUISkin* skin = GUISkin::New();
    EXPECT_EQ(skin->FindStyle(StyleName("Button")), skin->m_button);
    EXPECT_EQ(Vaxo::StringToUtf8(skin->m_button->get_name()), "button");
    EXPECT_EQ(skin->FindStyle(StyleName("HORIZONTALSCROLLBARTHUMB")), skin->m_horizontalScrollbarThumb);

    ManagedStyle* label = ManagedStyle::New("LABEL");
    ManagedStyle* first = ManagedStyle::New("x");
    ManagedStyle* second = ManagedStyle::New("X");
    SetCustom(skin, { label, nullptr, first, second });
    EXPECT_EQ(skin->FindStyle(StyleName("label")), label);
    EXPECT_NE(skin->m_label, label);
    EXPECT_EQ(skin->FindStyle(StyleName("x")), second);

    // Setting a slot rebuilds the dictionary; the custom styles are still found.
    skin->set_label(ManagedStyle::New("other"));
    EXPECT_EQ(skin->FindStyle(StyleName("x")), second);
    EXPECT_EQ(skin->FindStyle(StyleName("nothing")), nullptr);
    EXPECT_EQ(scenetests::RaisedBy([skin] { skin->FindStyle(nullptr); }).rfind("System.ArgumentNullException", 0), 0u);
}

// A missing name warns once per call and gives the red, height-stretching error style; without a
// current event the warning names the event "none" instead of failing.
TEST_F(GUISkinStyleLookupTest, AMissingStyleWarnsAndGivesTheRedErrorStyle)
{
    GUISkin* skin = GUISkin::New();
    // Outside event processing (setting null would bring the master event back).
    QuorlEngine::Event* saved = QuorlEngine::Event::get_current();
    QuorlEngine::Event::s_Current = nullptr;
    scenetests::HarnessLogCapture log;
    ManagedStyle* found = skin->GetStyle(StyleName("missing"));
    QuorlEngine::Event::s_Current = saved;
    EXPECT_EQ(found, GUISkin::get_error());
    EXPECT_TRUE(found->get_stretchHeight());
    const QuorlEngine::Color red = found->get_normal()->get_textColor();
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].type, kLogTypeWarning);
    EXPECT_NE(log.Lines()[0].text.find("'missing'"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("none"), std::string::npos) << log.Lines()[0].text;
}

// Any script can pass a state index: one outside 0 ... 7 raises instead of reaching past the record.
TEST_F(GUISkinStyleLookupTest, AStateIndexOutsideTheEightStatesRaises)
{
    ManagedStyle* style = ManagedStyle::New("s");
    EXPECT_EQ(style->GetState(7), style->GetState(7));
    for (int32_t index : { -1, 8 })
        EXPECT_EQ(scenetests::RaisedBy([style, index] { style->GetState(index); }).rfind("System.IndexOutOfRangeException", 0), 0u) << index;
}

// A new skin's settings read the platform's cursor blink (2 s) for their -1.
TEST_F(GUISkinStyleLookupTest, ANewSkinsCursorFlashSpeedIsThePlatforms)
{
    QuorlEngine::GUISettings* settings = GUISkin::New()->get_settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->m_CursorFlashSpeed, -1.0f);
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 2.0f);
    EXPECT_EQ(settings->get_selectionColor().b, 1.0f);
}

// A copied style has its own record; copying null raises and leaves no record behind.
TEST_F(GUISkinStyleLookupTest, ACopiedStyleOwnsItsRecord)
{
    ManagedStyle* original = ManagedStyle::New("source");
    original->set_fixedWidth(40.0f);
    ManagedStyle* copy = ManagedStyle::NewCopy(original);
    EXPECT_EQ(Vaxo::StringToUtf8(copy->get_name()), "source");
    EXPECT_EQ(copy->get_fixedWidth(), 40.0f);
    copy->set_fixedWidth(7.0f);
    EXPECT_EQ(original->get_fixedWidth(), 40.0f);
    EXPECT_NE(copy->m_Ptr, original->m_Ptr);
    EXPECT_EQ(scenetests::RaisedBy([] { ManagedStyle::NewCopy(nullptr); }), "System.NullReferenceException: GetRef");
}

TEST_F(GUISkinStyleLookupTest, StateObjectsAreKeptPerControlIdAndType)
{
    VClass* records = VClassOf<QuorlEngine::GUIScrollViewRecord>::Get();
    VClass* sliders = VClassOf<QuorlEngine::SliderState>::Get();
    VObject* first = QuorlEngine::GUIUtility::GetStateObjectOfClass(records, 9001);
    EXPECT_EQ(QuorlEngine::GUIUtility::GetStateObjectOfClass(records, 9001), first);
    VObject* other = QuorlEngine::GUIUtility::GetStateObjectOfClass(sliders, 9001);
    EXPECT_EQ(other->klass, sliders);
    VObject* again = QuorlEngine::GUIUtility::GetStateObjectOfClass(records, 9001);
    EXPECT_NE(again, first);
    EXPECT_EQ(QuorlEngine::GUIUtility::GetStateObject(Vaxo::GetSystemType(records), 9001), again);
}
}
