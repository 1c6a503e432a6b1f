#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControlIDList.h"
#include "Runtime/Objects/ScriptingTypes.h"

class GUIState;

// One window a script's OnGUI registers: a movable rectangle with a title whose function the GUI
// calls back to fill it. It keeps its own control ids and the GUI colours, matrix and enabled flag
// in force where it was registered.
struct GUIWindow
{
    GUIWindow() = default;
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;
    ~GUIWindow() { ReleaseHandles(); }

    // The function, skin and style are held only from a registration to the end of the event.
    void ReleaseHandles();

    int32_t id = 0;
    GUIControlIDList ids;
    Rectf rect;
    // -1 for a new or clicked window; after sorting, its index front to back.
    int32_t depth = -1;
    GUIContent title;
    bool usedThisPass = false;
    // Set by a move request: the next registration keeps the moved rectangle.
    bool moved = false;
    bool forceRect = false;
    GCHandleId function = 0;
    GCHandleId skin = 0;
    GCHandleId style = 0;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    Matrix4x4f matrix = Matrix4x4f::Identity();
    int32_t enabled = 1;
};

// The windows of one display, front (index 0) to back, and the one modal window, which is not in
// the vector. Kept between events with the display's keyboard state.
struct GUIWindowList
{
    std::vector<std::unique_ptr<GUIWindow>> windows;
    int32_t focusedWindowID = -1;
    bool needsSort = false;
    // The window whose function is running.
    GUIWindow* currentWindow = nullptr;
    std::unique_ptr<GUIWindow> modalWindow;
};

// What a script passes to register or update a window for this pass.
struct GUIWindowRegistration
{
    int32_t id = 0;
    Rectf clientRect;
    ManagedObjectPtr function = nullptr;
    const GUIContent* title = nullptr;
    ManagedObjectPtr style = nullptr;
    ManagedObjectPtr skin = nullptr;
    bool forceRect = false;
    bool modal = false;
};

// Registers the window or updates it for this pass and returns its rectangle. Refused (an error
// and an empty rectangle) while a window function runs.
Rectf RegisterGUIWindow(GUIState& state, const GUIWindowRegistration& registration);
// The window's rectangle, (0, 0, 0, 0) for an unknown id.
Rectf GetGUIWindowRect(const GUIState& state, int32_t id);
void MoveGUIWindow(GUIState& state, int32_t id, const Rectf& rect);
GUIWindow* FindGUIWindow(const GUIState& state, int32_t id);
GUIWindow* GetFocusedGUIWindow(const GUIState& state);
// The modal window when the mouse is over it, else the front-most window under the mouse.
GUIWindow* GetGUIWindowUnderMouse(GUIState& state);
bool HasModalGUIWindow(const GUIState& state);

// Before the scripts get an event or a layout pass: the window the event belongs to runs first.
void BeginGUIWindows(GUIState& state, bool resetClip, bool ignoreModal);
// After the scripts: repaints draw every window back to front; layout passes drop the windows not
// registered in them and lay out the others.
void EndGUIWindows(GUIState& state, bool ignoreModal);
// After all scripts of a repaint, on top of everything.
void DrawModalGUIWindow(GUIState& state);
// After every event.
void ReleaseGUIWindowHandles(GUIState& state);
