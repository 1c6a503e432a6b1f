#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GUIContent;
struct GUIStyle;
struct GUIWindowFunction;

// Binds a script's window function to a window laid out automatically: the window's root list
// takes the rectangle, hints and style, then the function runs.
struct GUIAutoLayoutWindow : VObject
{
    GUIWindowFunction* function;
    Rect screenRect;
    VArrayOf<GUILayoutHint*>* hints;
    GUIStyle* style;

    static GUIAutoLayoutWindow* New(GUIWindowFunction* function, Rect screenRect, GUIContent* content,
                                    VArrayOf<GUILayoutHint*>* hints, GUIStyle* style);
    void DoWindow(int32_t windowId);
};

// The controls scripts draw without rectangles: each reserves its space in the automatic layout
// and draws with the positioned control in the rectangle the layout gave it.
struct GUIAutoLayout : VObject
{
    using Hints = VArrayOf<GUILayoutHint*>*;

    static GUILayoutHint* Width(float width);
    static GUILayoutHint* Height(float height);

    static void Label(VString* text, Hints hints);
    static void Box(VString* text, Hints hints);
    static bool Button(VString* text, Hints hints);

    static void BeginVertical(Hints hints);
    static void BeginVertical(GUIContent* content, GUIStyle* style, Hints hints);
    static void EndVertical();
    static void BeginArea(Rect screenRect);
    static void BeginArea(Rect screenRect, GUIContent* content, GUIStyle* style);
    static void EndArea();

    // A scroll view taking the room left in its parent; the skin's scrollbars and background.
    static Vector2 BeginScrollView(Vector2 scrollPosition, Hints hints);
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool forceHorizontal, bool forceVertical, GUIStyle* horizontalBar,
                                   GUIStyle* verticalBar, GUIStyle* background, Hints hints);
    static void EndScrollView();

    static Rect Window(int32_t id, Rect screenRect, GUIWindowFunction* function, VString* text, Hints hints);
    static Rect DoWindow(int32_t id, Rect screenRect, GUIWindowFunction* function, GUIContent* content, GUIStyle* style, Hints hints);
};

void RegisterGUIAutoLayoutClass(const char* image);
}
