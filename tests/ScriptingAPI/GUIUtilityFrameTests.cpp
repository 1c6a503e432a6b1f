#include <gtest/gtest.h>

#include "IMGUIInternalCalls.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "RaisedException.h"
#include "Runtime/IMGUI/GUIStates.h"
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
}
