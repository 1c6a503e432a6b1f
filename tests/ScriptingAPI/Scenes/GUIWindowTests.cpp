/*
 * Drives GUI windows through simulated displays and checks order, focus, modality and event
 * routing. Dispatch() sends each event as two RunPhase() calls, layout first, and every phase
 * registers the entries of m_Windows anew, so a test adds or drops a window by editing that list.
 * The windows persist in the shared GUI state from one dispatch to the next, which is why many
 * tests send a repaint or a click first. The window function, kept alive by m_Function, logs id
 * and event type to m_Calls, or is replaced by a test that needs another one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GUIPassFixture.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindow.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptSceneHarness.h"

// Windows between the passes of a display: ordering by clicks, which window an event goes to, the
// windows dropped by a layout pass, moves, the modal window and the misuse errors. Window functions
// are script delegates that record their calls.
namespace
{
using namespace guitests;

// One run of a window function. The type is read from the GUI state during the call, so the layout
// phase and the event's own phase leave separate entries.
struct WindowCall
{
    int32_t id;
    int32_t eventType;
};

class GUIWindowTest : public GUIPassTest
{
protected:
    void SetUp() override
    {
        GUIPassTest::SetUp();
        // The closure keeps a plain pointer into the fixture, so it must not run after the fixture
        // is gone.
        std::vector<WindowCall>* calls = &m_Calls;
        SetFunction(Vaxo::Closure<QuorlEngine::GUIWindowFunction>([calls](int32_t id) {
            calls->push_back({ id, GetGUIState(0).GetEvent().type });
        }));
    }
    void TearDown() override
    {
        // The windows go before the handle of the function they were registered with is freed.
        State().windows.reset();
        FreeGCHandle(m_Function);
        GUIPassTest::TearDown();
    }

    // Held by a pinned handle: the fixture is no root of the collector.
    void SetFunction(ManagedObjectPtr function)
    {
        // Zero means no handle yet, as on the first call from SetUp(). A later call replaces the
        // function for registrations made from then on.
        if (m_Function != 0)
            FreeGCHandle(m_Function);
        m_Function = NewPinnedGCHandle(function);
    }

    // Returns the rectangle the window system answers with, which differs from the one passed in
    // after a move or a refused registration. It can also be called outside a dispatch, as several
    // tests do.
    Rectf Register(int32_t id, Rectf rect, bool modal = false)
    {
        GUIWindowRegistration registration;
        registration.id = id;
        registration.clientRect = rect;
        registration.function = GetGCHandleTarget(m_Function);
        registration.style = QuorlEngine::GUIStyle::get_none();
        registration.modal = modal;
        return RegisterGUIWindow(State(), registration);
    }

    // The scripts' part of one event: every window registered again.
    void RegisterAll()
    {
        for (const auto& [id, rect, modal] : m_Windows)
            Register(id, rect, modal);
    }

    // One event as the dispatch sends it: a layout pass, then the event, the windows around the
    // scripts' registrations both times. Returns the event's type as the scripts would see it.
    int32_t Dispatch(const NativeEvent& event)
    {
        NativeEvent layout = event;
        layout.type = kNativeEventLayout;
        RunPhase(layout);
        const int32_t seen = RunPhase(event);
        // Released only after both phases: in the second one BeginGUIWindows() runs before the
        // scripts register again, so it works with what the layout phase registered.
        ReleaseGUIWindowHandles(State());
        return seen;
    }

    int32_t RunPhase(const NativeEvent& event)
    {
        GUIState& state = State();
        QuorlEngine::Event::Internal_MakeMasterEventCurrent(0);
        state.MakeEventCurrent(event);
        PushGUIDisplay(0);
        // Decided once, before the scripts run, and given to both window calls. A modal window
        // first registered in this phase therefore counts only from the next one: in its first
        // dispatch the layout phase ignores it and the event phase does not.
        const bool ignoreModal = !HasModalGUIWindow(state);
        BeginGUIWindows(state, true, ignoreModal);
        // Read between the windows' first turn and the scripts, so a click that a window has taken
        // no longer shows as a mouse-down here.
        const int32_t seen = state.GetEvent().type;
        GUIClipReset(state);
        state.BeginOnGUI(m_IDs);
        RegisterAll();
        state.EndOnGUI();
        GUIClipEnd(state);
        // The scripts' clip has ended, so the closing window step gets a fresh one of its own.
        GUIClipReset(state);
        EndGUIWindows(state, ignoreModal);
        GUIClipEnd(state);
        PopGUIDisplay();
        return seen;
    }

    // The front of the list is the topmost window. At least one window must be registered, or
    // front() has nothing to return.
    int32_t FrontID() const { return GetGUIState(0).windows->windows.front()->id; }
    int32_t FocusedID() const { return GetGUIState(0).windows->focusedWindowID; }
    int CallsOf(int32_t id, int32_t type) const
    {
        int count = 0;
        for (const WindowCall& call : m_Calls)
            count += call.id == id && call.eventType == type;
        return count;
    }

    struct Listed
    {
        int32_t id;
        Rectf rect;
        bool modal;
    };
    // The two overlap from 50 to 100 on both axes. The tests click outside that square: (10, 10)
    // hits only window 1 and (120, 120) only window 2.
    std::vector<Listed> m_Windows { { 1, Rectf(0.0f, 0.0f, 100.0f, 100.0f), false }, { 2, Rectf(50.0f, 50.0f, 100.0f, 100.0f), false } };
    std::vector<WindowCall> m_Calls;
    GCHandleId m_Function = 0;
    // Starts at -1 so that a zero rectangle proves the nested registration ran and was refused.
    Rectf m_InsideResult { -1.0f, -1.0f, -1.0f, -1.0f };
    struct
    {
        float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f;
        VObject* skin = nullptr;
    } m_Seen;
};

TEST_F(GUIWindowTest, AClickOnARearWindowBringsItToTheFrontAndFocusesItAClickBesideClearsTheFocus)
{
    Dispatch(GUIEvent(kNativeEventRepaint));
    // Window 1 was registered first and starts in front.
    EXPECT_EQ(FrontID(), 1);
    Dispatch(GUIEvent(kNativeEventMouseDown, Vector2f(120.0f, 120.0f)));
    EXPECT_EQ(FrontID(), 2);
    EXPECT_EQ(FocusedID(), 2);
    EXPECT_EQ(CallsOf(2, kNativeEventMouseDown), 1);
    EXPECT_EQ(CallsOf(1, kNativeEventMouseDown), 0);
    Dispatch(GUIEvent(kNativeEventMouseDown, Vector2f(400.0f, 400.0f)));
    EXPECT_EQ(FocusedID(), -1);
    // Losing the focus does not change the order: window 2 stays in front.
    EXPECT_EQ(FrontID(), 2);
}

TEST_F(GUIWindowTest, RepaintsDrawEveryWindowBackToFrontAfterTheScripts)
{
    Dispatch(GUIEvent(kNativeEventRepaint));
    ASSERT_EQ(m_Calls.size(), 4u);   // both laid out, then both repainted
    // The first two entries are the layout calls. Window 2 is behind window 1, so it repaints
    // first and window 1 is painted over it.
    EXPECT_EQ(m_Calls[2].id, 2);
    EXPECT_EQ(m_Calls[2].eventType, kNativeEventRepaint);
    EXPECT_EQ(m_Calls[3].id, 1);
}

TEST_F(GUIWindowTest, AWindowNotRegisteredInALayoutPassIsGoneWithItsIDs)
{
    // The click gives window 2 the focus, so its removal has to clear the focus as well as the
    // list entry.
    Dispatch(GUIEvent(kNativeEventMouseDown, Vector2f(120.0f, 120.0f)));
    ASSERT_NE(FindGUIWindow(State(), 2), nullptr);
    m_Windows.pop_back();
    Dispatch(GUIEvent(kNativeEventRepaint));
    EXPECT_EQ(FindGUIWindow(State(), 2), nullptr);
    EXPECT_EQ(State().windows->windows.size(), 1u);
    EXPECT_EQ(FocusedID(), -1);
}

TEST_F(GUIWindowTest, AMoveSurvivesExactlyOneRegistration)
{
    Dispatch(GUIEvent(kNativeEventRepaint));
    const Rectf moved(200.0f, 10.0f, 100.0f, 80.0f);
    MoveGUIWindow(State(), 1, moved);
    // The moved rectangle wins over the one passed in, once; the second call gets its own
    // rectangle back. An id with no window, 9 here, gives an all-zero rectangle.
    EXPECT_EQ(Register(1, Rectf(0.0f, 0.0f, 100.0f, 100.0f)), moved);
    EXPECT_EQ(Register(1, Rectf(0.0f, 0.0f, 100.0f, 100.0f)), Rectf(0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ(GetGUIWindowRect(State(), 9), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
}

// Behind a modal window nothing reacts: a click outside it reaches it and is then ignored, and no
// control hovers in repaints.
TEST_F(GUIWindowTest, WithAModalWindowClicksOutsideReachNoScriptAndNothingHovers)
{
    m_Windows.push_back({ 3, Rectf(300.0f, 300.0f, 100.0f, 100.0f), true });
    // This first dispatch makes window 3 known as modal, so the click below is already routed by
    // it.
    Dispatch(GUIEvent(kNativeEventRepaint));
    ASSERT_TRUE(HasModalGUIWindow(State()));
    EXPECT_FALSE(State().globalState->hoverAllowed);
    EXPECT_EQ(Dispatch(GUIEvent(kNativeEventMouseDown, Vector2f(10.0f, 10.0f))), kNativeEventIgnore);
    EXPECT_EQ(CallsOf(3, kNativeEventMouseDown), 1);
    EXPECT_EQ(CallsOf(1, kNativeEventMouseDown), 0);
    // The repaint left the flag false in the global state, so it is put back by hand.
    State().globalState->hoverAllowed = true;
}

TEST_F(GUIWindowTest, DragsGoToTheWindowHoldingTheHotControl)
{
    Dispatch(GUIEvent(kNativeEventMouseDown, Vector2f(10.0f, 10.0f)));
    ASSERT_EQ(FocusedID(), 1);
    // Any nonzero id will do. The drag lies outside both windows, yet reaches window 1, focused by
    // the press, while a control is hot; with none hot the count stays at 1.
    State().SetHotControl(77);
    Dispatch(GUIEvent(kNativeEventMouseDrag, Vector2f(500.0f, 500.0f)));
    EXPECT_EQ(CallsOf(1, kNativeEventMouseDrag), 1);
    State().SetHotControl(0);
    Dispatch(GUIEvent(kNativeEventMouseDrag, Vector2f(500.0f, 500.0f)));
    EXPECT_EQ(CallsOf(1, kNativeEventMouseDrag), 1);
}

TEST_F(GUIWindowTest, TheThreeMisusesAreLoggedAndChangeNothing)
{
    scenetests::HarnessLogCapture log;
    Rectf* inside = &m_InsideResult;
    SetFunction(Vaxo::Closure<QuorlEngine::GUIWindowFunction>([inside](int32_t) {
        GUIWindowRegistration nested;
        nested.id = 5;
        nested.clientRect = Rectf(1.0f, 2.0f, 3.0f, 4.0f);
        *inside = RegisterGUIWindow(GetGUIState(0), nested);
    }));
    m_Windows.push_back({ 3, Rectf(300.0f, 300.0f, 100.0f, 100.0f), true });
    Dispatch(GUIEvent(kNativeEventRepaint));
    EXPECT_TRUE(log.Contains("GUI Error: You called GUI.Window inside a another window's function. Ensure to call it in a OnGUI code path."));
    EXPECT_EQ(m_InsideResult, Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(FindGUIWindow(State(), 5), nullptr);

    const Rectf asked(5.0f, 5.0f, 10.0f, 10.0f);
    // A second modal window is refused: the caller gets its own rectangle back and no window is
    // made.
    EXPECT_EQ(Register(4, asked, true), asked);
    EXPECT_TRUE(log.Contains("You cannot show two modal windows at once"));
    EXPECT_EQ(FindGUIWindow(State(), 4), nullptr);
    // Window 1 already exists, so asking for modality logs the error and leaves window 3 as the
    // modal one.
    Register(1, Rectf(0.0f, 0.0f, 100.0f, 100.0f), true);
    EXPECT_TRUE(log.Contains("Attempting to show modal windows at once; the newer windows will not be modal"));
    EXPECT_EQ(State().windows->modalWindow->id, 3);
}


// A window function runs in the window's own layout state, under the window's skin: in the layout
// event its root list has the window's size as fixed hints, and the caller's skin comes back after.
TEST_F(GUIWindowTest, AWindowFunctionRunsUnderTheWindowsSkinAndSizeAndTheCallersSkinComesBack)
{
    auto* seen = &m_Seen;
    QuorlEngine::GUISkin* windowSkin = QuorlEngine::GUISkin::New();
    QuorlEngine::GUISkin* other = QuorlEngine::GUISkin::New();
    // The closure holds the second skin as a plain pointer, so both skins are pinned until the
    // checks are done.
    const GCHandleId pinned[] = { NewPinnedGCHandle(windowSkin), NewPinnedGCHandle(other) };
    auto* function = static_cast<QuorlEngine::GUIWindowFunction*>(Vaxo::Closure<QuorlEngine::GUIWindowFunction>([seen, other](int32_t) {
        QuorlEngine::GUILayoutList* root = QuorlEngine::GUILayoutUtility::get_currentState()->topList;
        seen->minWidth = root->minWidth;
        seen->maxWidth = root->maxWidth;
        seen->minHeight = root->minHeight;
        seen->skin = QuorlEngine::GUI::get_skin();
        // Leaves a different skin set on purpose, so the check after the call shows that the
        // caller's skin is restored even when the function changed it.
        QuorlEngine::GUI::set_skin(other);
    }));
    VObject* callerSkin = nullptr;
    Pass(GUIEvent(kNativeEventLayout), [&] {
        callerSkin = QuorlEngine::GUI::get_skin();
        QuorlEngine::GUI::CallWindowDelegate(function, 9, windowSkin, 1, 300.0f, 200.0f, QuorlEngine::GUIStyle::get_none());
        EXPECT_EQ(QuorlEngine::GUI::get_skin(), callerSkin);
    });
    EXPECT_EQ(m_Seen.skin, windowSkin);
    EXPECT_EQ(m_Seen.minWidth, 300.0f);
    // Equal minimum and maximum mean the width is fixed at the 300 passed in.
    EXPECT_EQ(m_Seen.maxWidth, 300.0f);
    EXPECT_EQ(m_Seen.minHeight, 200.0f);
    for (GCHandleId handle : pinned)
        FreeGCHandle(handle);
}
}
