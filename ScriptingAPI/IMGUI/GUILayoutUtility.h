#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoStackQueue.h"
#include "ScriptingAPI/IMGUI/GUILayoutList.h"

namespace QuorlEngine
{
struct GUIContent;

// The layout tree of one OnGUI owner or one window, kept from its layout event to the events after.
struct GUILayoutState : VObject
{
    GUILayoutList* topList;
    VStack<GUILayoutList*>* openLists;
    // The free-standing lists (areas), in request order.
    GUILayoutList* windowLists;

    void Construct();
    static GUILayoutState* New();
};

// Keeps each owner's and window's layout tree, runs the four passes at the end of the layout
// event and hands out the placed rectangles in the events that follow.
struct GUILayoutUtility : VObject
{
    static VDictionary<int32_t, GUILayoutState*>* s_OwnerStates;
    static VDictionary<int32_t, GUILayoutState*>* s_WindowStates;
    static GUILayoutState* s_CurrentState;
    static GUIStyle* s_SpacerStyle;

    static GUILayoutState* get_currentState();
    static GUIStyle* get_spacerStyle();

    static GUILayoutState* SelectState(int32_t id, bool isWindow);
    static void BeginOwner(int32_t ownerId);
    // Starts the layout of a window's function: in the layout event a new root list with the
    // window's style and hints.
    static void BeginWindowLayout(int32_t windowId, GUIStyle* style, VArrayOf<GUILayoutHint*>* hints);
    static void RunLayout();
    static void RunLayoutFullScreen();
    static void LayoutWindowLists(GUILayoutList* list);
    static void LayoutOneList(GUILayoutList* list);

    static GUILayoutList* BeginList(GUIStyle* style, VArrayOf<GUILayoutHint*>* hints, VClass* listClass);
    static void EndList();
    static GUILayoutList* BeginAreaList(GUIStyle* style, VClass* listClass);
    static GUILayoutList* CreateList(VClass* listClass);
    static Rect ReserveRect(GUIContent* content, GUIStyle* style, VArrayOf<GUILayoutHint*>* hints);
    static Rect GetRect(GUIContent* content, GUIStyle* style, VArrayOf<GUILayoutHint*>* hints) { return ReserveRect(content, style, hints); }
    static Rect Internal_GetWindowRect(int32_t windowId);
    static void Internal_MoveWindow(int32_t windowId, Rect rect);
};

void RegisterGUILayoutUtilityClasses(const char* image);
}
