#pragma once
#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "TestSupport/ScriptWorldBundle.h"

// One OnGUI pass of display 0 at a time, run in the test on the harness's engine: the master
// event made current, the clip stack, the pass's control ids and GUIUtility's frame around the
// body. Time is the harness's injected clock, which tests move forward.
namespace guitests
{
inline double& ClockSeconds() { return scriptworld::InjectedClockSeconds(); }

inline NativeEvent GUIEvent(int32_t type, Vector2f mouse = Vector2f(), Vector2f delta = Vector2f())
{
    NativeEvent event;
    event.type = type;
    event.mousePosition = mouse;
    event.delta = delta;
    return event;
}

class GUIPassTest : public ::testing::Test
{
protected:
    void SetUp() override { GetGUIState(0).SetHotControl(0); }
    void TearDown() override { GetGUIState(0).SetHotControl(0); }

    GUIState& State() { return GetGUIState(0); }

    // The event's type after the pass (12 once something used it).
    template<class Body>
    int32_t Pass(const NativeEvent& event, Body body)
    {
        GUIState& state = State();
        QuorlEngine::Event::Internal_MakeMasterEventCurrent(0);
        state.MakeEventCurrent(event);
        PushGUIDisplay(0);
        GUIClipReset(state);
        state.BeginOnGUI(m_IDs);
        QuorlEngine::GUIUtility::BeginGUI(0, kOwner, 1);
        body();
        QuorlEngine::GUIUtility::EndGUI(1);
        state.EndOnGUI();
        GUIClipEnd(state);
        PopGUIDisplay();
        return state.GetEvent().type;
    }

    // A layout event and then the event, as the dispatch sends them.
    template<class Body>
    int32_t LaidOutPass(const NativeEvent& event, Body body)
    {
        NativeEvent layout = event;
        layout.type = kNativeEventLayout;
        Pass(layout, body);
        return Pass(event, body);
    }

    static constexpr int32_t kOwner = 4242;
    GUIControlIDList m_IDs;
};
}
