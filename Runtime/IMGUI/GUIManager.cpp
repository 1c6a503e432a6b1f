/*
 * Hands queued input events and repaints to the scripts with OnGUI. DispatchEvent is the path both
 * take: it copies the event into the display's GUIState, pushes the display, moves the kept
 * keyboard state and windows in, runs the scripts, and moves that state back out before the pop.
 * Scripts without layout run during the first walk over the list; the others run once under a
 * layout event, which fills m_Sorted with the depth each one set, and again for the real event in
 * that order or its reverse. Scripts are kept as instance ids and looked up again before a call,
 * because an earlier OnGUI may have removed them. The GUI states must exist before an event is
 * dispatched.
 */
#include "Runtime/IMGUI/GUIManager.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/IMGUI/OnGUICall.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/Input/GUIEventManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Time/TimeManager.h"

namespace
{
constexpr int32_t kLayoutNone = 0;
constexpr int32_t kLayoutUsed = 1;
constexpr int32_t kSkinModeGame = 0;
constexpr int32_t kDisplayZeroOnly = 1;
constexpr uint16_t kTabCharacter = 9;
constexpr uint16_t kBackTabCharacter = 25;
constexpr int32_t kCursorLocked = 1;
// Where a locked cursor is for the GUI: far from every control.
const Vector2f kLockedCursorPosition(-10000.0f, -10000.0f);

GUIManager* s_Manager = nullptr;

// Gives 1 for a Tab press, -1 for one with shift held and 0 for other events. The sign comes from
// the modifier alone, so the back-tab character without shift still gives 1.
int32_t TabDirection(const NativeEvent& event)
{
    if (event.type != kNativeEventKeyDown || (event.character != kTabCharacter && event.character != kBackTabCharacter))
        return 0;
    return (event.modifiers & kNativeEventShiftModifier) != 0 ? -1 : 1;
}

// Moves, drags, key releases and scrolling leave the last input time as it was.
bool RecordsInputTime(int32_t type)
{
    return type == kNativeEventMouseDown || type == kNativeEventMouseUp || type == kNativeEventKeyDown;
}

float RealtimeSinceStartup()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? static_cast<float>(time->GetRealtimeSinceStartup()) : 0.0f;
}

// The scripting layer's master event becomes current for the display, and the state's record
// (which that event reads) takes a copy of the event.
void MakeGUIEventCurrent(GUIState& state, const NativeEvent& event)
{
    ScriptingInvocation invocation(GetIMGUIScriptingClasses().eventInternalMakeMasterEventCurrent);
    if (invocation.method)
    {
        invocation.arguments.AddInt(state.displayIndex);
        invocation.Invoke();
    }
    // Done even when the scripting method is missing, so native controls read the new event in
    // either case.
    state.MakeEventCurrent(event);
}

void TellMouseMoved()
{
    ScriptingInvocation invocation(ScriptingClassTable::Get().sendMouseEvents_SetMouseMoved);
    if (invocation.method)
        invocation.Invoke();
}

// The windows' turn after the scripts of an event, on a clip stack of their own.
void EndWindowsOnOwnClip(GUIState& state, bool hasModal)
{
    GUIClipReset(state);
    EndGUIWindows(state, !hasModal);
    GUIClipEnd(state);
}

// Gives null both for a destroyed script and for one that has left the GUI list. Ids gathered at
// the start of a dispatch can go stale in either way once scripts have run.
MonoBehaviour* ListedScript(InstanceID id)
{
    MonoBehaviour* script = PPtr<MonoBehaviour>(id).Get();
    return script != nullptr && script->IsInGUIList() ? script : nullptr;
}
}

// Copies ids instead of walking the list during the calls, as an OnGUI can enable, disable or
// destroy scripts and so change the list under the walk.
std::vector<InstanceID> GUIManager::SnapshotScripts() const
{
    std::vector<InstanceID> scripts;
    m_Scripts.ForEach([&scripts](Behaviour& script) {
        scripts.push_back(script.GetInstanceID());
        return true;
    });
    return scripts;
}

// Compares sizes first, so the search runs only when there are more id lists than scripts. With
// lists for A, B, C and scripts A, B, D nothing goes yet (3 <= 3); once D has its list, the next
// dispatch finds 4 > 3 and drops that of C.
void GUIManager::ForgetLeftScripts(const std::vector<InstanceID>& scripts)
{
    if (m_IDLists.size() <= scripts.size())
        return;
    std::erase_if(m_IDLists, [&scripts](const auto& entry) { return std::find(scripts.begin(), scripts.end(), entry.first) == scripts.end(); });
}

// Bit n of the mask stands for display n, so 5 means displays 0 and 2. The scripting layer is
// asked for the value by class and method name; without a method, a class or a usable answer the
// mask is 1, display 0 alone.
int32_t GUIManager::DisplayMaskOf(MonoBehaviour& script)
{
    const ManagedClassPtr klass = script.GetScriptClass();
    const auto known = m_DisplayMasks.find(klass);
    if (known != m_DisplayMasks.end())
        return known->second;
    int32_t mask = kDisplayZeroOnly;
    ScriptingInvocation invocation(GetIMGUIScriptingClasses().guiTargetAttributeGetGUITargetAttrValue);
    if (invocation.method && klass != nullptr)
    {
        invocation.arguments.AddObject(GetManagedSystemType(klass));
        invocation.arguments.AddString("OnGUI");
        // An exception in this lookup is kept quiet: it leads to the default mask, just as the
        // answer -1 does.
        invocation.logExceptions = false;
        invocation.reportUnhandled = false;
        ManagedObjectPtr exception = nullptr;
        ManagedObjectPtr result = invocation.Invoke(&exception);
        const int32_t value = result != nullptr && exception == nullptr ? *static_cast<int32_t*>(UnboxManagedValue(result)) : -1;
        if (value != -1)
            mask = value;
    }
    // The default is stored as well, so a class whose lookup failed is not asked again.
    m_DisplayMasks.emplace(klass, mask);
    return mask;
}

// The first call for a script creates its empty id list. A std::map keeps its elements in place,
// so the reference passed on stays valid when other scripts get lists of their own.
bool GUIManager::CallScript(MonoBehaviour& script, int32_t layoutType, int32_t displayIndex)
{
    return RunScriptOnGUI(script, m_IDLists[script.GetInstanceID()], layoutType, kSkinModeGame, displayIndex);
}

// Moves the named controls and windows instead of copying them: from here to StoreKeyboardState
// the state is their owner. A way out of DispatchEvent that skipped the store would lose them at
// the next load.
void GUIManager::LoadKeyboardState(GUIState& state)
{
    GUIKeyboardState& kept = m_KeyboardStates[state.displayIndex];
    state.keyboardControl = kept.keyboardControl;
    state.keyboardFocusShown = kept.keyboardFocusShown;
    state.namedControls = std::move(kept.namedControls);
    state.windows = std::move(kept.windows);
}

void GUIManager::StoreKeyboardState(GUIState& state)
{
    GUIKeyboardState& kept = m_KeyboardStates[state.displayIndex];
    kept.keyboardControl = state.keyboardControl;
    kept.keyboardFocusShown = state.keyboardFocusShown;
    kept.namedControls = std::move(state.namedControls);
    kept.windows = std::move(state.windows);
}

// Runs the layout scripts under a layout event to learn their depths. It appends to m_Sorted, so
// the caller has to clear that first.
void GUIManager::RunLayoutPass(GUIState& state, const std::vector<InstanceID>& layoutScripts)
{
    NativeEvent& event = state.GetEvent();
    const int32_t type = event.type;
    event.type = kNativeEventLayout;
    const bool hasModal = HasModalGUIWindow(state);
    BeginGUIWindows(state, true, !hasModal);
    for (InstanceID id : layoutScripts)
    {
        MonoBehaviour* script = ListedScript(id);
        if (script == nullptr)
            continue;
        CallScript(*script, kLayoutUsed, state.displayIndex);
        // The depth has to be read right after the call: BeginOnGUI sets it back to 1 for the next
        // script's frame.
        m_Sorted.push_back({ state.depth, id });
    }
    EndWindowsOnOwnClip(state, hasModal);
    // Ascending depth is front to back. The sort is stable, so equal depths keep the list order: A
    // 1, B 0, C 1 becomes B, A, C, and a repaint draws C, A, B.
    std::stable_sort(m_Sorted.begin(), m_Sorted.end(),
                     [](const SortedScript& a, const SortedScript& b) { return a.depth < b.depth; });
    // The real pass uses the same record, so the type must return even if a script marked the
    // layout event as used.
    event.type = type;
}

// Draws from the largest depth to the smallest, so scripts with a smaller depth paint over the
// others.
void GUIManager::RunBackToFront(GUIState& state, bool hasModal)
{
    // A repaint finds out anew whether the mouse is over the GUI; GUIStyle::Draw sets the flag
    // again for a control under it.
    state.mouseUsed = 0;
    m_MouseUsed = false;
    BeginGUIWindows(state, true, !hasModal);
    // Windows go above the scripts of depth 1 and more, under those in front of them.
    bool windowsDrawn = false;
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty list
    // skips it without the unsigned index wrapping.
    for (size_t i = m_Sorted.size(); i-- > 0;)
    {
        if (MonoBehaviour* script = ListedScript(m_Sorted[i].script))
            CallScript(*script, kLayoutUsed, state.displayIndex);
        // With depths 0, 1, 3 the scripts of 3 and 1 are drawn, then the windows, then the script
        // of 0. The test stands outside the lookup above, so a script that has gone does not cost
        // the windows their turn.
        if (!windowsDrawn && (i == 0 || m_Sorted[i - 1].depth < 1))
        {
            EndWindowsOnOwnClip(state, hasModal);
            windowsDrawn = true;
        }
    }
    // Reached without sorted scripts; the windows begun above still need their end.
    if (!windowsDrawn)
        EndWindowsOnOwnClip(state, hasModal);
    // Drawn last, so a modal window lies above every script and every other window.
    if (hasModal)
    {
        GUIClipReset(state);
        DrawModalGUIWindow(state);
        GUIClipEnd(state);
    }
}

// The windows get the event once, before the first script of depth 1 or more (before the first
// script when one is modal), at the latest before the last.
bool GUIManager::RunFrontToBack(GUIState& state, bool hasModal)
{
    bool windowsRun = false;
    for (size_t i = 0; i < m_Sorted.size(); ++i)
    {
        // With depths 0, 1, 2 the windows are run around the script of depth 1; with 0, 0 around
        // the second, which is the last. A modal window moves them to index 0, ahead of every
        // sorted script.
        const bool windowsNow = !windowsRun && (hasModal || m_Sorted[i].depth >= 1 || i + 1 == m_Sorted.size());
        if (windowsNow)
            BeginGUIWindows(state, true, !hasModal);
        MonoBehaviour* script = ListedScript(m_Sorted[i].script);
        const bool used = script != nullptr && CallScript(*script, kLayoutUsed, state.displayIndex);
        if (windowsNow)
        {
            EndWindowsOnOwnClip(state, hasModal);
            windowsRun = true;
        }
        // A window may have used the event without the script's result showing it, so the type is
        // checked too. Returning here keeps the event from the scripts further back.
        if (used || state.GetEvent().type == kNativeEventUsed)
            return true;
    }
    return false;
}

// Works on what GetControlID recorded in the id lists during this key press, so it must follow the
// pass over the scripts. A focused window keeps Tab among its own controls; otherwise the lists
// are joined front to back.
void GUIManager::MoveToNextKeyboardControl(GUIState& state, int32_t direction)
{
    std::vector<const GUIControlIDList*> lists;
    if (const GUIWindow* focused = GetFocusedGUIWindow(state))
        lists.push_back(&focused->ids);
    else
        for (const SortedScript& sorted : m_Sorted)
            lists.push_back(&m_IDLists[sorted.script]);
    state.keyboardControl = GetNextKeyboardControl(lists, direction > 0);
}

// Scripts work on the state's record, not on the caller's event, which gets back only the type at
// the end. If the push is refused, it returns with the type unchanged.
void GUIManager::DispatchEvent(NativeEvent& event, bool frontToBack)
{
    const int32_t display = DisplayOrZero(event.displayIndex);
    GUIState& state = GetGUIState(display);
    MakeGUIEventCurrent(state, event);
    // Comes before LoadKeyboardState, so a refused push leaves the kept state where it is and has
    // nothing to undo.
    if (!PushGUIDisplay(display))
        return;
    LoadKeyboardState(state);
    state.pixelsPerPoint = 1.0f;
    if (m_Scripts.IsEmpty())
    {
        ReleaseGUIWindowHandles(state);
        StoreKeyboardState(state);
        m_MouseUsed = false;
        PopGUIDisplay();
        return;
    }

    const ScreenManager* screen = ScreenManager::Get();
    if (screen != nullptr && screen->GetCursorLockMode() == kCursorLocked)
        state.GetEvent().mousePosition = kLockedCursorPosition;
    // Read before scripts run, because one that uses the key press changes the type, and the
    // record would no longer read as Tab.
    const int32_t tabDirection = TabDirection(state.GetEvent());
    std::vector<InstanceID> layoutScripts;
    bool usedWithoutLayout = false;
    const std::vector<InstanceID> scripts = SnapshotScripts();
    ForgetLeftScripts(scripts);
    for (InstanceID id : scripts)
    {
        MonoBehaviour* script = ListedScript(id);
        // Display 2 is tested as 1 << 2 = 4, so a script with mask 1 is left out there.
        if (script == nullptr || (DisplayMaskOf(*script) & (1 << display)) == 0)
            continue;
        // Scripts without layout run at once in list order, so in a repaint they lie under the
        // sorted ones. After one uses the event the remaining ones of this kind are skipped, but
        // layout scripts are still collected for their layout pass.
        if (script->GetUseGUILayout())
            layoutScripts.push_back(id);
        else if (!usedWithoutLayout)
            usedWithoutLayout = CallScript(*script, kLayoutNone, display);
    }
    const bool hasModal = HasModalGUIWindow(state);
    m_Sorted.clear();
    if (!layoutScripts.empty())
        RunLayoutPass(state, layoutScripts);

    if (!frontToBack)
        RunBackToFront(state, hasModal);
    else
    {
        // Input carries on from the result of the previous dispatch; only a repaint starts from
        // zero.
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        // Kept aside because a control that uses the event overwrites the type in the record.
        const int32_t type = state.GetEvent().type;
        const bool used = usedWithoutLayout || RunFrontToBack(state, hasModal);
        // A press that nothing used takes the keyboard away from the control that had it.
        if (type == kNativeEventMouseDown && !used)
            state.keyboardControl = 0;
        if ((type == kNativeEventMouseDown || type == kNativeEventMouseUp) && used)
            state.mouseUsed = 1;
        if (tabDirection != 0 && !used && !m_Sorted.empty())
            MoveToNextKeyboardControl(state, tabDirection);
    }

    ReleaseGUIWindowHandles(state);
    StoreKeyboardState(state);
    m_MouseUsed = state.mouseUsed != 0;
    if (m_MouseUsed)
        TellMouseMoved();
    // This is how ProcessInputEvents learns that the event was used and has to leave the queue.
    event.type = state.GetEvent().type;
    PopGUIDisplay();
}

void GUIManager::ProcessInputEvents()
{
    GUIEventManager& queue = GUIEventManager::Get();
    // Recorded before used events are removed from the queue, so a later repaint also sees the
    // data of an event that a script consumed.
    for (int32_t display = 0; display < kGUIDisplayCount; ++display)
        if (const NativeEvent* last = queue.FindLastEventForDisplay(display))
            m_LastEvents[display] = *last;

    std::vector<int32_t> usedEvents;
    const int32_t count = queue.GetEventCount();
    for (int32_t index = 0; index < count; ++index)
    {
        // A copy: dispatch changes its type, while the queue keeps its entry until the removal
        // below.
        NativeEvent event = queue.GetEvent(index);
        if (event.type == kNativeEventMouseMove)
            continue;
        if (!IsValidGUIDisplay(event.displayIndex))
        {
            // No display has a state for it; read as display 0 it would reach the wrong scripts.
            WarningString(FormatString("A GUI event for display %d was dropped: displays are numbered 0 to %d.", event.displayIndex, kGUIDisplayCount - 1));
            continue;
        }
        if (RecordsInputTime(event.type))
            m_LastInputTimes[DisplayOrZero(event.displayIndex)] = RealtimeSinceStartup();
        DispatchEvent(event, true);
        if (event.type == kNativeEventUsed)
            usedEvents.push_back(index);
    }
    // Removes from the back so that the remaining indices stay right: for 1 and 3, taking out 1
    // first would move 3 to 2.
    for (auto used = usedEvents.rbegin(); used != usedEvents.rend(); ++used)
        queue.RemoveEvent(*used);
}

void GUIManager::RepaintDisplay(int32_t displayIndex)
{
    if (InputManager* input = InputManager::Get())
        input->ClearInputResetRequest();
    const int32_t display = DisplayOrZero(displayIndex);
    // Copied for its mouse position and other input data. Type and display are replaced, so
    // m_LastEvents keeps the input event as it was.
    NativeEvent event = m_LastEvents[display];
    event.type = kNativeEventRepaint;
    event.displayIndex = display;
    DispatchEvent(event, false);
}

GUIManager* GetGUIManager()
{
    return s_Manager;
}

void CreateGUIManager()
{
    // A second call keeps the existing manager and its scripts.
    if (s_Manager == nullptr)
        s_Manager = QUORL_NEW(GUIManager, kMemManager);
}

void DestroyGUIManager()
{
    QUORL_DELETE(s_Manager, kMemManager);
    s_Manager = nullptr;
}
