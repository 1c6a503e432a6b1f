/*
 * Puts recorder scripts into the running engine, sends them GUI events and compares the journal of
 * their OnGUI calls with an exact sequence, so an extra or reordered call fails. Input is queued
 * in GUIEventManager and delivered by ProcessInputEvents, while RepaintDisplay starts a repaint
 * for one display without the queue. The queue, the GUI manager and the journal are shared by all
 * tests, so the fixture clears the queue and journal before each test and destroys the created
 * objects afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Objects/Input/GUIEventManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "SceneTestScripts.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/GameObject.h"

// The OnGUI dispatch over script components of the harness's engine: which scripts see which
// event, in which order, and what stays queued.
namespace
{
using namespace scenetests;
using scenescripts::GUIRecorderScript;

// The display index keeps its default, and the tests count on that being display 0.
NativeEvent GUIDispatchMouseEvent(int32_t type, Vector2f position)
{
    NativeEvent event;
    event.type = type;
    event.mousePosition = position;
    return event;
}

class GUIDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, and the bodies use the
        // manager without checking it.
        ASSERT_NE(GetGUIManager(), nullptr);
        GUIEventManager::Get().ClearEvents();
        ClearJournal();
    }

    // Destroys at once, not at the end of a frame, so that no script from this test is left to
    // receive the next one's events.
    void TearDown() override
    {
        for (QuorlEngine::GameObject* gameObject : m_Made)
            QuorlEngine::Object::DestroyImmediate(gameObject);
        GUIEventManager::Get().ClearEvents();
    }

    // Gives every script its own game object, whose name is the prefix of its journal lines. The
    // order of the Add calls is the list order the tests expect.
    template<class Script>
    Script* Add(const char* name)
    {
        QuorlEngine::GameObject* owner = QuorlEngine::GameObject::New(ManagedText(name));
        m_Made.push_back(owner);
        return static_cast<Script*>(owner->AddComponent(QuorlEngine::TypeOf<Script>()));
    }

    // Empties the journal after copying it, so each check covers just the calls since the previous
    // one.
    static std::vector<std::string> TakeJournal()
    {
        std::vector<std::string> journal = Journal();
        ClearJournal();
        return journal;
    }

    // Objects made by a script during a test are not added here automatically; the test has to
    // push them itself to have them destroyed.
    std::vector<QuorlEngine::GameObject*> m_Made;
};

TEST_F(GUIDispatchTest, LayoutScriptsGetInputInListOrderAndRepaintsInReverse)
{
    Add<GUIRecorderScript>("A");
    Add<GUIRecorderScript>("B");

    GUIEventManager::Get().QueueEvent(GUIDispatchMouseEvent(kNativeEventMouseDown, Vector2f(5.0f, 6.0f)));
    GetGUIManager()->ProcessInputEvents();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "A.OnGUI Layout", "B.OnGUI Layout", "A.OnGUI MouseDown", "B.OnGUI MouseDown" }));
    // Nobody used it: the event stays queued for later consumers.
    EXPECT_EQ(GUIEventManager::Get().GetEventCount(), 1);

    // The repaint reuses the display's last input event's position, drawing back to front.
    GetGUIManager()->RepaintDisplay(0);
    // Layout still goes A then B. Only the repaint is reversed, so A, first in the list, is drawn
    // last and ends up on top.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "A.OnGUI Layout", "B.OnGUI Layout", "B.OnGUI Repaint", "A.OnGUI Repaint" }));
    EXPECT_EQ(GetGUIManager()->GetLastEvent(0).mousePosition, Vector2f(5.0f, 6.0f));
}

TEST_F(GUIDispatchTest, ANonLayoutScriptUsingAMouseDownHidesItFromTheOthersAndTheEventLeavesTheQueue)
{
    Add<GUIRecorderScript>("Layout");
    auto* plain = Add<GUIRecorderScript>("Plain");
    // Without GUI layout the script gets no Layout event, and it is offered the mouse down before
    // the layout scripts even though it was added second.
    plain->set_useGUILayout(false);
    plain->useMouseDown = true;

    GUIEventManager::Get().QueueEvent(GUIDispatchMouseEvent(kNativeEventMouseDown, Vector2f(1.0f, 1.0f)));
    GetGUIManager()->ProcessInputEvents();
    // The layout pass still runs; the layout script never sees the mouse down.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "Plain.OnGUI MouseDown", "Layout.OnGUI Layout" }));
    EXPECT_EQ(GUIEventManager::Get().GetEventCount(), 0);
}

TEST_F(GUIDispatchTest, AScriptSwitchingItselfOffInTheLayoutPassIsSkippedForTheEvent)
{
    // The script is still enabled when the layout pass reaches it, so it gets that one call. Its
    // state has to be checked again before the repaint is delivered.
    Add<GUIRecorderScript>("Quitter")->disableInOnGUI = true;
    Add<GUIRecorderScript>("Stayer");
    GetGUIManager()->RepaintDisplay(0);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "Quitter.OnGUI Layout", "Stayer.OnGUI Layout", "Stayer.OnGUI Repaint" }));
}

TEST_F(GUIDispatchTest, AScriptAddedDuringAPassIsFirstCalledWithTheNextEvent)
{
    auto* spawner = Add<scenescripts::GUISpawnerScript>("Spawner");
    GetGUIManager()->RepaintDisplay(0);
    ASSERT_NE(spawner->spawned, nullptr);
    m_Made.push_back(spawner->spawned);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "Spawner.OnGUI Layout", "Spawner.OnGUI Repaint" }));
    GetGUIManager()->RepaintDisplay(0);
    // The new script now stands after its spawner in the list: second in the layout pass and first
    // in the reversed repaint.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "Spawner.OnGUI Layout", "Late.OnGUI Layout", "Late.OnGUI Repaint", "Spawner.OnGUI Repaint" }));
}

TEST_F(GUIDispatchTest, AnOnGUIMarkedForAnotherDisplayRunsOnlyForThatDisplay)
{
    Add<scenescripts::SecondDisplayGUIScript>("Second");
    Add<GUIRecorderScript>("First");
    GetGUIManager()->RepaintDisplay(0);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "First.OnGUI Layout", "First.OnGUI Repaint" }));
    GetGUIManager()->RepaintDisplay(1);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string> { "Second.OnGUI Layout", "Second.OnGUI Repaint" }));
}

// A display with no state of its own must not be taken for display 0, whose scripts it would reach.
TEST_F(GUIDispatchTest, AnEventForADisplayOutsideTheEightIsDroppedWithOneLine)
{
    Add<GUIRecorderScript>("A");
    // The two values next to the valid range of 0 to 7, one on each side.
    for (int32_t display : {8, -1})
    {
        // A fresh capture for each display, so the count of one refers to this round alone.
        HarnessLogCapture log;
        NativeEvent event = GUIDispatchMouseEvent(kNativeEventMouseDown, Vector2f(1.0f, 1.0f));
        event.displayIndex = display;
        GUIEventManager::Get().QueueEvent(event);
        GetGUIManager()->ProcessInputEvents();
        EXPECT_TRUE(TakeJournal().empty()) << display;
        EXPECT_EQ(log.CountContaining("A GUI event for display " + std::to_string(display) + " was dropped"), 1);
        GUIEventManager::Get().ClearEvents();
    }
}

TEST_F(GUIDispatchTest, ARepaintWithdrawsTheInputResetRequest)
{
    InputManager& input = *InputManager::Get();
    // The request is made first and no script is present, so the repaint itself has to withdraw
    // it.
    input.RequestInputReset();
    GetGUIManager()->RepaintDisplay(0);
    EXPECT_FALSE(input.IsInputResetRequested());
}
}
