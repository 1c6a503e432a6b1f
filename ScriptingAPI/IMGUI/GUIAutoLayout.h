#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"
#include "ScriptingAPI/Rect.h"

namespace QuorlEngine
{
struct GUIContent;
struct GUIStyle;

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
};

void RegisterGUIAutoLayoutClass(const char* image);
}
