/*
 * Keeps the windows that scripts register and decides when their functions run within an event.
 * BeginGUIWindows comes before the scripts and gives an input event to one target window; the
 * scripts then register their windows again, and EndGUIWindows paints them or lays them out.
 * DrawModalGUIWindow finishes a repaint. These paths all go through RunWindow, which sets up the
 * window's own colours, matrix, clip and control ids and puts the caller's ids and focus flag
 * back. The list lives in the GUI state, so order, focus and moved rectangles last from one event
 * to the next.
 */
#include "Runtime/IMGUI/GUIWindows/GUIWindow.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/IMGUI/OnGUICall.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
// Null gives 0, which the window fields use for "no handle", so nothing is allocated that would
// need freeing.
GCHandleId PinOrNone(ManagedObjectPtr object) { return object != nullptr ? NewPinnedGCHandle(object) : 0; }

// Frees the old handle before it is overwritten, so a window registered again in each pass does
// not pile up handles. With a null object it only releases.
void ReplaceHandle(GCHandleId& handle, ManagedObjectPtr object)
{
    if (handle != 0)
        FreeGCHandle(handle);
    handle = PinOrNone(object);
}

// Creates the list on first use. The lookups that take a const state test for a null list instead,
// so asking about a window does not create one.
GUIWindowList& WindowsOf(GUIState& state)
{
    if (state.windows == nullptr)
        state.windows = std::make_unique<GUIWindowList>();
    return *state.windows;
}

// Sorts front to back and renumbers the depths from 0. With depths 0, 1, 2, a click on the last
// window makes them 0, 1, -1; it sorts first and the three become 0, 1, 2 again. The sort is
// stable, so two new windows, both at -1, keep the order in which they were registered.
void SortWindows(GUIWindowList& list)
{
    std::stable_sort(list.windows.begin(), list.windows.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
    for (size_t i = 0; i < list.windows.size(); ++i)
        list.windows[i]->depth = int32_t(i);
    list.needsSort = false;
}

// The flag is set when a window joins the list or leaves it to become modal; a click sorts at once
// and needs no flag.
void SortWindowsIfNeeded(GUIWindowList& list)
{
    if (list.needsSort)
        SortWindows(list);
}

// The GUI colours, matrix and enabled flag the scripts had before the windows ran.
struct SavedGUIState
{
    explicit SavedGUIState(const GUIState& state)
        : matrix(state.clipState.matrix), color(state.color), backgroundColor(state.backgroundColor),
          contentColor(state.contentColor), enabled(state.enabled)
    {
    }
    void Restore(GUIState& state) const
    {
        // The matrix is read straight from the clip state but goes back through GUIClipSetMatrix,
        // as the other matrix changes here do.
        GUIClipSetMatrix(state, matrix);
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
    }

    Matrix4x4f matrix;
    ColorRGBAf color, backgroundColor, contentColor;
    int32_t enabled;
};

// Taken at registration, because the window's function runs later, when the scripts may have
// changed the colours or the matrix for other controls.
void SaveGUIStateInto(GUIWindow& window, const GUIState& state)
{
    window.color = state.color;
    window.backgroundColor = state.backgroundColor;
    window.contentColor = state.contentColor;
    window.matrix = state.clipState.matrix;
    window.enabled = state.enabled;
}

void RestoreGUIStateFrom(const GUIWindow& window, GUIState& state)
{
    state.color = window.color;
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled;
    GUIClipSetMatrix(state, window.matrix);
}

bool MouseIsIn(const GUIState& state, const GUIWindow& window) { return GUIRectContains(window.rect, state.GetEvent().mousePosition); }

void DrawWindowFrame(GUIState& state, const GUIWindow& window, bool focused)
{
    // A window without a style has no frame, and outside a repaint there is nothing to paint.
    ManagedObjectPtr style = window.style != 0 ? GetGCHandleTarget(window.style) : nullptr;
    if (style == nullptr || state.GetEvent().type != kNativeEventRepaint)
        return;
    // Focus is passed as the style's "on" flag, not as its keyboard focus flag, which stays false.
    if (const GUIStyle* record = NativeRecordField<GUIStyle>(style))
        record->Draw(state, window.rect, window.title, MouseIsIn(state, window), false, focused, false);
}

// GUI.CallWindowDelegate: the scripting layer runs the function in the window's layout state.
void CallWindowFunction(GUIWindow& window)
{
    // Exceptions from the script end here: the invocation neither logs nor reports them,
    // EndGUIFromScriptException takes those that merely leave the GUI, and the rest are logged.
    // RunWindow therefore goes on to close its clip and its pass even when the function failed.
    ScriptingInvocation invocation(GetIMGUIScriptingClasses().guiCallWindowDelegate);
    if (!invocation.method)
        return;
    invocation.arguments.AddObject(GetGCHandleTarget(window.function));
    invocation.arguments.AddInt(window.id);
    invocation.arguments.AddObject(window.skin != 0 ? GetGCHandleTarget(window.skin) : nullptr);
    invocation.arguments.AddInt(window.forceRect ? 1 : 0);
    invocation.arguments.AddFloat(window.rect.width);
    invocation.arguments.AddFloat(window.rect.height);
    invocation.arguments.AddObject(window.style != 0 ? GetGCHandleTarget(window.style) : nullptr);
    invocation.logExceptions = false;
    invocation.reportUnhandled = false;
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
    if (exception != nullptr && !EndGUIFromScriptException(exception))
        LogManagedException(exception, kInstanceIDNone, nullptr);
}

// Runs one window for the current event: frame first, then the function inside the window's clip
// and id list. The steps nest, so the pass must end before the clip is popped, and the outer id
// list and focus flag go back last.
void RunWindow(GUIWindow& window, GUIState& state)
{
    GUIWindowList& list = WindowsOf(state);
    const int32_t shownBefore = state.keyboardFocusShown;
    GUIControlIDList* outerIDs = state.currentIDList;
    list.currentWindow = &window;
    const bool repaint = state.GetEvent().type == kNativeEventRepaint;
    // Needed before the mouse test and the frame, which both depend on the window's matrix and
    // colours.
    RestoreGUIStateFrom(window, state);
    if (repaint && MouseIsIn(state, window))
        state.mouseUsed = 1;
    const bool focused = list.focusedWindowID == window.id;
    // Keyboard focus shows only in the focused window. With the flag at 1 and window 3 focused,
    // window 5 runs with 0, and the 1 is put back afterwards.
    state.keyboardFocusShown = shownBefore != 0 && focused ? 1 : 0;
    DrawWindowFrame(state, window, focused);

    Vector2f noScroll(0.0f, 0.0f);
    GUIClipPush(state, window.rect, noScroll, Vector2f(0.0f, 0.0f), false);
    state.BeginOnGUI(window.ids);
    // Opening the pass resets the colours; the window's own ones apply inside it.
    RestoreGUIStateFrom(window, state);
    if (window.function != 0)
        CallWindowFunction(window);
    state.EndOnGUI();
    // Control ids asked for after this window must come from the caller's list again, not from the
    // window's.
    state.currentIDList = outerIDs;
    GUIClipPop(state);
    // RegisterGUIWindow refuses calls while this is set, so it has to be cleared before the
    // scripts can register again.
    list.currentWindow = nullptr;
    state.keyboardFocusShown = shownBefore;
}

// Picks the window an input event goes to, or null when it belongs to no window. Unless
// ignoreModal is set, a modal window takes the event wherever the mouse is.
GUIWindow* EventTarget(GUIState& state, GUIWindowList& list, bool ignoreModal)
{
    GUIWindow* modal = ignoreModal ? nullptr : list.modalWindow.get();
    switch (state.GetEvent().type)
    {
    case kNativeEventMouseDown:
    {
        // Cleared first, so a press outside the windows takes the focus away from them.
        list.focusedWindowID = -1;
        GUIWindow* target = modal != nullptr ? modal : GetGUIWindowUnderMouse(state);
        if (target != nullptr)
        {
            // -1 sorts ahead of the depths 0 and up, which brings the clicked window to the front
            // at once. A modal window is not in the list, so for it only the focus changes.
            target->depth = -1;
            list.focusedWindowID = target->id;
            SortWindows(list);
        }
        return target;
    }
    case kNativeEventMouseUp:
    case kNativeEventMouseMove:
    case kNativeEventMouseDrag:
        if (modal != nullptr)
            return modal;
        // While a control is hot, as in a drag, the focused window keeps getting the pointer
        // events even when the mouse has left its rectangle.
        return state.GetHotControl() != 0 ? GetFocusedGUIWindow(state) : GetGUIWindowUnderMouse(state);
    case kNativeEventScrollWheel:
    case kNativeEventDragUpdated:
    case kNativeEventDragPerform:
    case kNativeEventDragExited:
        return modal != nullptr ? modal : GetGUIWindowUnderMouse(state);
    default:
        // Key events and the other remaining types have no place of their own and follow the
        // focus.
        return modal != nullptr ? modal : GetFocusedGUIWindow(state);
    }
}

// With a modal window, what it did not use must not reach the controls behind it.
void IgnoreBehindModal(GUIState& state)
{
    NativeEvent& event = state.GetEvent();
    const bool press = event.type == kNativeEventMouseDown || event.type == kNativeEventScrollWheel;
    const bool pointer = event.type == kNativeEventMouseUp || event.type == kNativeEventMouseMove || event.type == kNativeEventMouseDrag;
    // Presses and scrolls are dropped outright, but moves, drags and releases only when no control
    // is hot, so a control that already holds the mouse still sees its release. An event the modal
    // window used has another type by now and is left as it is.
    if (press || (pointer && state.GetHotControl() == 0))
        event.type = kNativeEventIgnore;
}

void LayOutWindows(GUIState& state, GUIWindowList& list, bool ignoreModal)
{
    const size_t before = list.windows.size();
    // The flags were cleared in BeginGUIWindows and set again by registration, so a window the
    // scripts stopped asking for goes away here, before anything is run or sorted.
    std::erase_if(list.windows, [](const auto& window) { return !window->usedThisPass; });
    if (list.modalWindow != nullptr && !list.modalWindow->usedThisPass)
        list.modalWindow.reset();
    // The focus is dropped only when its window went away; removing another window leaves it
    // alone.
    if (list.windows.size() != before && FindGUIWindow(state, list.focusedWindowID) == nullptr)
        list.focusedWindowID = -1;
    SortWindowsIfNeeded(list);
    if (!ignoreModal && list.modalWindow != nullptr)
        RunWindow(*list.modalWindow, state);
    // The functions cannot add windows to the list during this loop, as registration is refused
    // while a window runs.
    for (size_t i = 0; i < list.windows.size(); ++i)
        RunWindow(*list.windows[i], state);
}

// Paints from the last index down to 0, so the front window ends on top: three windows run as 2,
// 1, 0. The modal window is left to DrawModalGUIWindow.
void RepaintWindows(GUIState& state, GUIWindowList& list)
{
    const bool hasModal = list.modalWindow != nullptr;
    GUIWindow* underMouse = GetGUIWindowUnderMouse(state);
    for (size_t i = list.windows.size(); i-- > 0;)
    {
        GUIWindow& window = *list.windows[i];
        // Hover is open only to the window under the mouse, so a covered window does not light up
        // its controls through the one above it.
        state.globalState->hoverAllowed = !hasModal && &window == underMouse;
        RunWindow(window, state);
    }
    state.globalState->hoverAllowed = !hasModal;
}
}

// May be called repeatedly, since a released handle is 0 and is then skipped.
void GUIWindow::ReleaseHandles()
{
    for (GCHandleId* handle : { &function, &skin, &style })
        ReplaceHandle(*handle, nullptr);
}

// Looks through the list first and the modal window last; an unknown id or a state without windows
// gives null.
GUIWindow* FindGUIWindow(const GUIState& state, int32_t id)
{
    if (state.windows == nullptr)
        return nullptr;
    for (const auto& window : state.windows->windows)
        if (window->id == id)
            return window.get();
    GUIWindow* modal = state.windows->modalWindow.get();
    return modal != nullptr && modal->id == id ? modal : nullptr;
}

// An id already known is updated in place and keeps its control ids, depth and focus; a new id
// creates a window. A window that is already modal stays so even when it is registered without the
// modal flag.
Rectf RegisterGUIWindow(GUIState& state, const GUIWindowRegistration& registration)
{
    GUIWindowList& list = WindowsOf(state);
    if (list.currentWindow != nullptr)
    {
        ErrorString("GUI Error: You called GUI.Window inside a another window's function. Ensure to call it in a OnGUI code path.");
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    }
    GUIWindow* window = FindGUIWindow(state, registration.id);
    if (window == nullptr)
    {
        if (registration.modal && list.modalWindow != nullptr)
        {
            ErrorString("You cannot show two modal windows at once");
            return registration.clientRect;
        }
        auto created = std::make_unique<GUIWindow>();
        created->id = registration.id;
        created->rect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
        // The raw pointer stays good after the move below, because only the ownership changes
        // hands and not the window's address.
        window = created.get();
        if (registration.modal)
            list.modalWindow = std::move(created);
        else
        {
            list.windows.push_back(std::move(created));
            list.needsSort = true;
        }
    }
    else if (registration.modal && window != list.modalWindow.get())
    {
        if (list.modalWindow != nullptr)
            ErrorString("Attempting to show modal windows at once; the newer windows will not be modal");
        else
        {
            auto found = std::find_if(list.windows.begin(), list.windows.end(), [window](const auto& w) { return w.get() == window; });
            list.modalWindow = std::move(*found);
            // The entry was emptied by the move and has to go, since the loops over the list
            // dereference its entries.
            list.windows.erase(found);
            list.needsSort = true;
        }
    }

    // A move wins over the script's rectangle once. If the window was moved from x 10 to x 30 and
    // the script still passes 10, this call keeps and returns 30; the next one follows the script
    // again.
    if (window->moved)
        window->moved = false;
    else
        window->rect = registration.clientRect;
    // Copied, because the frame is drawn later in the pass, when the caller's content may be gone.
    window->title = registration.title != nullptr ? *registration.title : GUIContent();
    ReplaceHandle(window->style, registration.style);
    ReplaceHandle(window->function, registration.function);
    ReplaceHandle(window->skin, registration.skin);
    window->forceRect = registration.forceRect;
    window->usedThisPass = true;
    SaveGUIStateInto(*window, state);
    return window->rect;
}

Rectf GetGUIWindowRect(const GUIState& state, int32_t id)
{
    const GUIWindow* window = FindGUIWindow(state, id);
    return window != nullptr ? window->rect : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void MoveGUIWindow(GUIState& state, int32_t id, const Rectf& rect)
{
    GUIWindow* window = FindGUIWindow(state, id);
    // An unchanged rectangle must not set the moved flag, or the next registration would ignore
    // the script's rectangle for nothing.
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}

GUIWindow* GetFocusedGUIWindow(const GUIState& state)
{
    return state.windows != nullptr ? FindGUIWindow(state, state.windows->focusedWindowID) : nullptr;
}

GUIWindow* GetGUIWindowUnderMouse(GUIState& state)
{
    if (state.windows == nullptr)
        return nullptr;
    GUIWindowList& list = *state.windows;
    if (list.modalWindow != nullptr && MouseIsIn(state, *list.modalWindow))
        return list.modalWindow.get();
    // Windows are tested under their own matrices, so the caller's is kept aside and put back
    // whether or not one is found.
    const Matrix4x4f saved = state.clipState.matrix;
    GUIWindow* found = nullptr;
    for (const auto& window : list.windows)
    {
        GUIClipSetMatrix(state, window->matrix);
        if (MouseIsIn(state, *window))
        {
            // The list runs front to back, so the first hit is the front-most window. This relies
            // on the list being sorted.
            found = window.get();
            break;
        }
    }
    GUIClipSetMatrix(state, saved);
    return found;
}

bool HasModalGUIWindow(const GUIState& state) { return state.windows != nullptr && state.windows->modalWindow != nullptr; }

void BeginGUIWindows(GUIState& state, bool resetClip, bool ignoreModal)
{
    // Saved before the clip is reset and restored before the reset ends, so the scripts find the
    // state as it was.
    const SavedGUIState saved(state);
    if (resetClip)
        GUIClipReset(state);
    GUIWindowList& list = WindowsOf(state);
    SortWindowsIfNeeded(list);
    const int32_t type = state.GetEvent().type;
    GUIWindow* target = nullptr;
    // For the scripts' own controls: they may show hover only where no window covers the mouse and
    // no modal window is open.
    if (type == kNativeEventRepaint)
        state.globalState->hoverAllowed = list.modalWindow == nullptr && GetGUIWindowUnderMouse(state) == nullptr;
    else if (type == kNativeEventLayout)
    {
        // Only a layout pass clears the marks; LayOutWindows later removes the windows that were
        // not registered in between. With ignoreModal the modal window keeps its mark and so
        // survives the pass.
        for (const auto& window : list.windows)
            window->usedThisPass = false;
        if (!ignoreModal && list.modalWindow != nullptr)
            list.modalWindow->usedThisPass = false;
    }
    else
        target = EventTarget(state, list, ignoreModal);

    // The function is 0 once the handles were released and the window has not been registered
    // since; such a window gets no event.
    if (target != nullptr && target->function != 0)
    {
        RunWindow(*target, state);
        // Done after the target has run, since changing the event's type first would hide it from
        // the modal window too.
        if (!ignoreModal && list.modalWindow != nullptr)
            IgnoreBehindModal(state);
    }
    saved.Restore(state);
    if (resetClip)
        GUIClipEnd(state);
}

void EndGUIWindows(GUIState& state, bool ignoreModal)
{
    const SavedGUIState saved(state);
    GUIWindowList& list = WindowsOf(state);
    const int32_t type = state.GetEvent().type;
    if (type == kNativeEventRepaint)
        RepaintWindows(state, list);
    else if (type == kNativeEventLayout)
        LayOutWindows(state, list, ignoreModal);
    saved.Restore(state);
    // After a layout pass the handles stay, so that BeginGUIWindows of the following event can run
    // a window before the scripts register it again. After a repaint DrawModalGUIWindow still
    // needs them and releases them itself.
    if (type != kNativeEventRepaint && type != kNativeEventLayout)
        ReleaseGUIWindowHandles(state);
}

void DrawModalGUIWindow(GUIState& state)
{
    GUIWindowList& list = WindowsOf(state);
    // RepaintWindows left hover off because of the modal window; it is turned on again for the
    // window's own controls.
    state.globalState->hoverAllowed = true;
    if (list.modalWindow != nullptr)
        RunWindow(*list.modalWindow, state);
    ReleaseGUIWindowHandles(state);
}

// Only the handles go; the windows keep their rectangles, ids and order for the next event.
void ReleaseGUIWindowHandles(GUIState& state)
{
    if (state.windows == nullptr)
        return;
    for (const auto& window : state.windows->windows)
        window->ReleaseHandles();
    if (state.windows->modalWindow != nullptr)
        state.windows->modalWindow->ReleaseHandles();
}
