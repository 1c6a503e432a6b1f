#include <gtest/gtest.h>

#include "IMGUIInternalCalls.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "RaisedException.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUILayoutList.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"

// The frame of an OnGUI pass seen from the scripting layer: which exceptions end it quietly, and
// that GUI calls outside a pass raise.
namespace
{
using QuorlEngine::ExitGUIException;
using QuorlEngine::GUIUtility;

VException* NewException(VClass* klass, VException* inner = nullptr)
{
    auto* exception = static_cast<VException*>(Vaxo::NewObject(klass));
    exception->innerException = inner;
    return exception;
}

class GUIUtilityFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureIMGUIInternalCalls(); }
};

TEST_F(GUIUtilityFrameTest, OnlyTheExitExceptionEndsAPassQuietly)
{
    VClass* exitClass = VClassOf<ExitGUIException>::Get();
    EXPECT_TRUE(GUIUtility::EndGUIFromException(NewException(exitClass)));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(NewException(Vaxo::FindClassInCoreLibrary("System", "InvalidOperationException"))));
    // An exit exception inside another exception is that exception's failure, not the GUI's.
    EXPECT_FALSE(GUIUtility::EndGUIFromException(
        NewException(Vaxo::FindClassInCoreLibrary("System", "InvalidOperationException"), NewException(exitClass))));
}

TEST_F(GUIUtilityFrameTest, GUICallsOutsideAPassRaiseTheArgumentError)
{
    if (!HasGUIStates())
        CreateGUIStates();
    const auto raised = scriptingtests::Raised([] { GUIUtility::CheckOnGUI(); });
    EXPECT_EQ(raised.first, "ArgumentException");
    EXPECT_EQ(raised.second, "You can only call GUI functions from inside OnGUI.");
}

TEST_F(GUIUtilityFrameTest, AskingPastTheLastItemNamesTheCursorAndTheCount)
{
    QuorlEngine::GUILayoutList* list = QuorlEngine::GUILayoutList::New();
    const auto raised = scriptingtests::Raised([list] { list->NextItem(); });
    EXPECT_EQ(raised.first, "ArgumentException");
    EXPECT_NE(raised.second.find("control 0's position in a group with only 0 controls"), std::string::npos) << raised.second;
    EXPECT_EQ(list->cursor, 0);
}

// Script classes whose OnGUI is marked (or not) for displays.
struct GUITargetUnmarked : VObject
{
    void OnGUI() {}
};
struct GUITargetMarked : VObject
{
    void OnGUI() {}
};
struct GUITargetOverride : GUITargetMarked
{
    void OnGUI() {}
};
struct GUITargetNoGUI : VObject
{
    void Update() {}
};
struct GUITargetOtherAttribute : VObject
{
    void OnGUI() {}
};

int32_t TargetDisplayMaskOf(const char* className, const char* method = "OnGUI")
{
    constexpr const char* kImage = "GUITargetTests.dll";
    static const bool registered = []
    {
        VClass* target = VClassOf<QuorlEngine::GUITargetAttribute>::Get();
        Vaxo::Class<GUITargetUnmarked>(kImage, "", "GUITargetUnmarked").Method<&GUITargetUnmarked::OnGUI>("OnGUI");
        Vaxo::Class<GUITargetMarked>(kImage, "", "GUITargetMarked").Virtual<&GUITargetMarked::OnGUI>("OnGUI").MethodAttribute(target, { 6 });
        Vaxo::Class<GUITargetOverride, GUITargetMarked>(kImage, "", "GUITargetOverride").Override<&GUITargetOverride::OnGUI>("OnGUI");
        Vaxo::Class<GUITargetNoGUI>(kImage, "", "GUITargetNoGUI").Method<&GUITargetNoGUI::Update>("Update");
        Vaxo::Class<GUITargetOtherAttribute>(kImage, "", "GUITargetOtherAttribute")
            .Method<&GUITargetOtherAttribute::OnGUI>("OnGUI").MethodAttribute(VClassOf<VSerializeFieldAttribute>::Get(), { 6 });
        Vaxo::FinishImage(kImage);
        return true;
    }();
    (void)registered;
    VClass* klass = Vaxo::FindClass(Vaxo::FindImage(kImage), "", className);
    return QuorlEngine::GUITargetAttribute::GetGUITargetAttrValue(Vaxo::GetSystemType(klass), Vaxo::NewStringUtf8(method));
}

TEST_F(GUIUtilityFrameTest, TheDisplayMaskComesFromTheOnGUIsTargetAttributeOrIsMinusOne)
{
    struct Case
    {
        const char* className;
        const char* method;
        int32_t mask;
    };
    const Case cases[] = {
        { "GUITargetMarked", "OnGUI", 6 },
        { "GUITargetOverride", "OnGUI", 6 },        // inherited from the overridden method
        { "GUITargetUnmarked", "OnGUI", -1 },
        { "GUITargetOtherAttribute", "OnGUI", -1 }, // only the target attribute's own class counts
        { "GUITargetNoGUI", "OnGUI", -1 },
        { "GUITargetMarked", "Missing", -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetDisplayMaskOf(c.className, c.method), c.mask) << c.className << "." << c.method;
}

TEST_F(GUIUtilityFrameTest, TheSharedTemporariesAreReusedAndEmptiedWhileCopiesKeepTheirText)
{
    using QuorlEngine::GUIContent;
    GUIContent* first = GUIContent::TempText(Vaxo::NewStringUtf8("one"));
    first->m_Tooltip = Vaxo::NewStringUtf8("tip");
    GUIContent* second = GUIContent::TempText(Vaxo::NewStringUtf8("two"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Vaxo::StringToUtf8(second->m_Text), "two");
    EXPECT_EQ(Vaxo::StringToUtf8(second->m_Tooltip), "");

    GUIContent* copy = GUIContent::Copy(second);
    GUIContent::TempText(Vaxo::NewStringUtf8("three"));
    EXPECT_EQ(Vaxo::StringToUtf8(copy->m_Text), "two");
    EXPECT_EQ(scriptingtests::Raised([] { GUIContent::Copy(nullptr); }).first, "NullReferenceException");

    const GUIContent* nullText = GUIContent::TempText(nullptr);
    EXPECT_EQ(nullText->m_Text, nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(nullText->m_Tooltip), "");

    auto* texture = static_cast<QuorlEngine::Texture*>(Vaxo::NewObject(VClassOf<QuorlEngine::Texture>::Get()));
    GUIContent* image = GUIContent::TempImage(texture);
    EXPECT_NE(image, second);
    EXPECT_EQ(image->m_Image, texture);
    GUIContent::TempText(Vaxo::NewStringUtf8("four"));
    GUIContent::ClearTemps();
    EXPECT_EQ(second->m_Text, nullptr);
    EXPECT_EQ(image->m_Image, nullptr);
}
}
