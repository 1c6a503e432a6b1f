#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindow.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Behaviour/BehaviourListNode.h"
#include "Runtime/Objects/Input/NativeEvent.h"
#include "Runtime/Objects/ObjectTypes.h"

class MonoBehaviour;

// What a display's GUI keeps from one event to the next.
struct GUIKeyboardState
{
    int32_t keyboardControl = 0;
    int32_t keyboardFocusShown = 1;
    std::unique_ptr<GUINamedControls> namedControls;
    std::unique_ptr<GUIWindowList> windows;
};

// The scripts with OnGUI and the dispatch of GUI events to them: each queued input event front to
// back (the first script to use it ends the pass) and one repaint per display back to front,
// both after a layout pass that orders the layout scripts by the depth they set. Main thread only.
class GUIManager
{
public:
    void AddGUIScript(BehaviourListNode& node) { m_Scripts.PushBack(node); }
    bool HasGUIScripts() const { return !m_Scripts.IsEmpty(); }

    // The player loop's input hook: dispatches the queued events and removes those used.
    void ProcessInputEvents();
    // The repaint hook of a display: its last event as a repaint.
    void RepaintDisplay(int32_t displayIndex);
    // The event's type afterwards tells whether a script used it.
    void DispatchEvent(NativeEvent& event, bool frontToBack);

    bool GetMouseUsed() const { return m_MouseUsed; }
    float GetLastInputTime(int32_t displayIndex) const { return m_LastInputTimes[DisplayOrZero(displayIndex)]; }
    const NativeEvent& GetLastEvent(int32_t displayIndex) const { return m_LastEvents[DisplayOrZero(displayIndex)]; }

private:
    struct SortedScript
    {
        int32_t depth;
        InstanceID script;
    };

    static int32_t DisplayOrZero(int32_t displayIndex) { return IsValidGUIDisplay(displayIndex) ? displayIndex : 0; }
    std::vector<InstanceID> SnapshotScripts() const;
    // The control ids of scripts no longer in the list go.
    void ForgetLeftScripts(const std::vector<InstanceID>& scripts);
    bool CallScript(MonoBehaviour& script, int32_t layoutType, int32_t displayIndex);
    int32_t DisplayMaskOf(MonoBehaviour& script);
    void RunLayoutPass(GUIState& state, const std::vector<InstanceID>& layoutScripts);
    void RunBackToFront(GUIState& state, bool hasModal);
    bool RunFrontToBack(GUIState& state, bool hasModal);
    void MoveToNextKeyboardControl(GUIState& state, int32_t direction);
    void LoadKeyboardState(GUIState& state);
    void StoreKeyboardState(GUIState& state);

    BehaviourList m_Scripts;
    bool m_MouseUsed = false;
    std::vector<SortedScript> m_Sorted;
    std::array<float, kGUIDisplayCount> m_LastInputTimes{};
    std::array<NativeEvent, kGUIDisplayCount> m_LastEvents;
    std::array<GUIKeyboardState, kGUIDisplayCount> m_KeyboardStates;
    std::map<InstanceID, GUIControlIDList> m_IDLists;
    std::map<ManagedClassPtr, int32_t> m_DisplayMasks;
};

// Made by the module's start, destroyed by its stop; null outside.
GUIManager* GetGUIManager();
void CreateGUIManager();
void DestroyGUIManager();
