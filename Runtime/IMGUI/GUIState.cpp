/*
 * Decides what each control may see of a display's current event and which id it gets. A script's
 * frame runs from BeginOnGUI through its GetControlID calls to EndOnGUI. Ids stay the same from
 * pass to pass because requests are matched by hint against the script's id list, searching onward
 * from the last match. During a key press the same requests note the neighbours of the keyboard
 * control, from which Tab later picks. The hot control and the fallback id counter lie in the
 * record all displays share.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindow.h"

namespace
{
const ColorRGBAf kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool IsFocusable(int32_t focusType)
{
    return focusType == kGUIFocusKeyboard || focusType > kGUIFocusPassive;
}

// Input that only reaches controls under the mouse.
bool IsClickLike(int32_t type)
{
    return type == kNativeEventMouseDown || type == kNativeEventMouseUp || type == kNativeEventDragUpdated ||
           type == kNativeEventDragPerform || type == kNativeEventContextClick;
}

// What a disabled GUI still sees.
bool PassesWhileDisabled(int32_t type)
{
    return type == kNativeEventRepaint || type == kNativeEventLayout || type == kNativeEventIgnore || type == kNativeEventUsed;
}
}

// Starts with a record of its own, so GetEvent has something to refer to before SetEvent is
// called.
GUIState::GUIState(int32_t displayIndex)
    : globalState(&GetGUIGlobalState()), displayIndex(displayIndex), m_CurrentEvent(new NativeEvent())
{
    m_CurrentEvent->displayIndex = displayIndex;
}

GUIState::~GUIState()
{
    if (m_OwnsEvent)
        delete m_CurrentEvent;
}

void GUIState::SetEvent(NativeEvent* event, bool owned)
{
    // Setting the same record again changes only the ownership; going on would delete an owned
    // record and then keep pointing to it.
    if (event == m_CurrentEvent)
    {
        m_OwnsEvent = owned;
        return;
    }
    if (m_OwnsEvent)
        delete m_CurrentEvent;
    m_CurrentEvent = event;
    m_OwnsEvent = owned;
}

void GUIState::MakeEventCurrent(const NativeEvent& event)
{
    *m_CurrentEvent = event;
}

int32_t GUIState::GetPresentedEventType() const
{
    const int32_t type = m_CurrentEvent->type;
    if (!enabled)
        return PassesWhileDisabled(type) ? type : kNativeEventIgnore;
    return IsClickLike(type) && !IsMouseInsideClip() ? kNativeEventIgnore : type;
}

// Without a hot control this is the presented type. With one, input outside the clip still reaches
// that control, so a drag can end there: with 7 hot, a mouse release outside is a release for 7
// and ignored for 8. Inside the clip every control gets the type and has to compare itself with
// the hot control.
int32_t GUIState::GetEventTypeForControl(int32_t controlID) const
{
    const int32_t hot = GetHotControl();
    if (hot == 0)
        return GetPresentedEventType();
    const int32_t type = m_CurrentEvent->type;
    // Relies on the numeric order of the event types. Repaint and the types after it pass even
    // while the GUI is disabled.
    if (type >= kNativeEventRepaint)
        return type;
    if (!enabled)
        return kNativeEventIgnore;
    if (IsMouseInsideClip() || controlID == hot)
        return type;
    // Keys and scrolling follow the keyboard control even while another control holds the mouse.
    const bool keyboardLike = type == kNativeEventKeyDown || type == kNativeEventKeyUp || type == kNativeEventScrollWheel;
    return keyboardLike && controlID == keyboardControl ? type : kNativeEventIgnore;
}

// Resets what a script may have changed, so colours, depth and the disabled flag do not carry over
// to the next one.
void GUIState::BeginOnGUI(GUIControlIDList& list)
{
    currentIDList = &list;
    color = backgroundColor = contentColor = kWhite;
    enabled = 1;
    changed = 0;
    depth = 1;
    list.ResetNavigation();
    ++onGUIDepth;
}

// Tooltips are cleared here, so they must be read before the frame ends. A name that no control
// took up is dropped.
void GUIState::EndOnGUI()
{
    pendingControlName.reset();
    mouseTooltip.reset();
    keyboardTooltip.reset();
    currentIDList = nullptr;
    --onGUIDepth;
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType, const Rectf* rect)
{
    if (currentIDList == nullptr)
        return globalState->nextFallbackControlID++;
    if (m_CurrentEvent->type == kNativeEventUsed)
        return -1;

    GUIControlIDList& list = *currentIDList;
    const bool focusable = IsFocusable(focusType);
    GUIControlIDEntry* entry = nullptr;
    // Searches only forward. With hints 5, 6, 7 and position 0, asking for 7 moves the position to
    // 3, and asking for 5 later in the pass appends a new entry.
    for (size_t i = list.position; i < list.entries.size(); ++i)
    {
        if (list.entries[i].hint == hint)
        {
            list.position = i + 1;
            entry = &list.entries[i];
            break;
        }
    }
    if (entry == nullptr || entry->id == 0)
    {
        list.entries.push_back({hint, globalState->nextFallbackControlID++, focusable});
        list.position = list.entries.size();
        // Taken again after push_back, which may have moved the entries.
        entry = &list.entries.back();
    }
    const int32_t id = entry->id;

    if (m_CurrentEvent->type == kNativeEventKeyDown && enabled && focusable)
        RecordKeyboardNavigation(list, id);
    // The rectangle given during layout is not stored, so the entry keeps the one from an earlier
    // event of another type.
    if (rect != nullptr && focusable && m_CurrentEvent->type != kNativeEventLayout)
        entry->rect = *rect;
    if (focusType != kGUIFocusPassive)
        BindPendingControlName(id);
    return id;
}

// Walks through the stages as ids come in. With focusable ids 4, 7, 9 and keyboard control 7, 4
// becomes first and before, 7 switches the stage, and 9 becomes after and last.
void GUIState::RecordKeyboardNavigation(GUIControlIDList& list, int32_t id)
{
    if (list.navigationStage == GUIControlIDList::kJustAfterKeyboardControl)
    {
        list.afterKeyboardID = id;
        list.navigationStage = GUIControlIDList::kAfterNextFocusable;
    }
    else if (list.navigationStage == GUIControlIDList::kBeforeKeyboardControl)
    {
        if (list.firstFocusableID == -1)
            list.firstFocusableID = id;
        if (id == keyboardControl)
        {
            list.navigationStage = GUIControlIDList::kJustAfterKeyboardControl;
            list.hasKeyboardControl = true;
        }
        else
            list.beforeKeyboardID = id;
    }
    list.lastFocusableID = id;
}

void GUIState::BindPendingControlName(int32_t id)
{
    if (!pendingControlName)
        return;
    if (namedControls == nullptr)
        namedControls = std::make_unique<GUINamedControls>();
    // An id has at most one name, so older names of this control go before the new one is stored;
    // a name in use elsewhere moves to this control.
    for (auto it = namedControls->begin(); it != namedControls->end();)
        it = it->second.controlID == id ? namedControls->erase(it) : std::next(it);
    // A control inside a window remembers the window, so focusing it can bring the window forward.
    const GUIWindow* window = windows != nullptr ? windows->currentWindow : nullptr;
    (*namedControls)[*pendingControlName] = GUINamedControl{id, window != nullptr ? window->id : -1};
    pendingControlName.reset();
}

int32_t GUIState::GetNamedControl(const std::string& name) const
{
    if (namedControls == nullptr)
        return 0;
    const auto found = namedControls->find(name);
    return found == namedControls->end() ? 0 : found->second.controlID;
}
