#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/Objects/Input/NativeEvent.h"

// What all displays share: the fallback control-id counter, the control that owns the mouse, and
// whether controls may show hover (the window code turns it off for controls under a window).
struct GUIGlobalState
{
    int32_t nextFallbackControlID = 1;
    int32_t hotControl = 0;
    bool hoverAllowed = true;
};

// A control name bound by the script to the control id asked for next.
struct GUINamedControl
{
    int32_t controlID = 0;
    int32_t windowID = -1;
};
using GUINamedControls = std::map<std::string, GUINamedControl>;

struct GUIWindowList;

// What one display's GUI passes read and write: the event being processed, control ids, keyboard
// control, colours, the enabled flag and the clip stack. Main thread only.
class GUIState
{
public:
    explicit GUIState(int32_t displayIndex);
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // The record becomes this state's event (a record the state owned before is destroyed).
    void SetEvent(NativeEvent* event, bool owned);
    // Copies the event into the state's record.
    void MakeEventCurrent(const NativeEvent& event);
    NativeEvent& GetEvent() const { return *m_CurrentEvent; }

    // The event's type as Event.type shows it: input outside the clip, and everything but
    // repaint, layout, ignored and used while disabled, read as ignored.
    int32_t GetPresentedEventType() const;
    // The event's type as one control sees it while another may hold the mouse.
    int32_t GetEventTypeForControl(int32_t controlID) const;

    // The frame of one script's OnGUI.
    void BeginOnGUI(GUIControlIDList& list);
    void EndOnGUI();

    // The next control id of the pass (-1 once the event is used; from the global counter outside
    // OnGUI); records keyboard navigation and binds a pending control name.
    int32_t GetControlID(int32_t hint, int32_t focusType, const Rectf* rect = nullptr);
    void SetNextControlName(const std::string& name) { pendingControlName = name; }
    // The control bound to the name, or 0.
    int32_t GetNamedControl(const std::string& name) const;

    int32_t GetHotControl() const { return globalState->hotControl; }
    void SetHotControl(int32_t id) { globalState->hotControl = id; }
    bool IsMouseInsideClip() const { return clipState.mouseInside != 0; }

    void SetMouseTooltip(const std::u16string& text) { mouseTooltip = text; }
    void SetKeyboardTooltip(const std::u16string& text) { keyboardTooltip = text; }

    int32_t keyboardControl = 0;
    std::unique_ptr<GUINamedControls> namedControls;
    // The display's windows, made by the first registration.
    std::unique_ptr<GUIWindowList> windows;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t enabled = 1;
    int32_t changed = 0;
    int32_t depth = 1;
    int32_t keyboardFocusShown = 1;
    std::optional<std::string> pendingControlName;
    std::optional<std::u16string> mouseTooltip;
    std::optional<std::u16string> keyboardTooltip;
    GUIControlIDList* currentIDList = nullptr;
    GUIClipState clipState;
    int32_t mouseUsed = 0;
    GUIGlobalState* globalState;
    const int32_t displayIndex;
    int32_t onGUIDepth = 0;
    float pixelsPerPoint = 1.0f;

private:
    void RecordKeyboardNavigation(GUIControlIDList& list, int32_t id);
    void BindPendingControlName(int32_t id);

    NativeEvent* m_CurrentEvent;
    bool m_OwnsEvent = true;
};
