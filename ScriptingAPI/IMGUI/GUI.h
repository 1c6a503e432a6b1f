#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GUIContent;
struct GUISkin;
struct GUIStyle;

// The controls scripts draw from OnGUI, with the current skin's styles.
struct GUI : VObject
{
    static GUISkin* s_Skin;

    // The skin the controls use; null goes back to the default skin.
    static GUISkin* get_skin();
    static void set_skin(GUISkin* skin);

    static void Label(Rect position, VString* text);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    // True once the button was clicked.
    static bool Button(Rect position, VString* text);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    // Until EndGroup, coordinates start at the group's corner and drawing is clipped to it.
    static void BeginGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void EndGroup();
    static void DoLabel(Rect position, GUIContent* content, void* style);
    static bool DoButton(Rect position, GUIContent* content, void* style);
    // Runs a window's function; windows come with the layout controls, until then it does nothing.
    static void CallWindowDelegate(VObject* function, int32_t id, GUISkin* skin, int32_t forceRect, float width, float height,
                                   GUIStyle* style);
};

// The clip rectangles that cut the GUI's drawing and input and move its origin.
struct GUIClip : VObject
{
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
};

void RegisterGUIClasses(const char* image);
}
