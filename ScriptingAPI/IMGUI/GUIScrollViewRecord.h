#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
// What one scroll view keeps between events, per control id: where it is, what it shows, and a
// scroll position the wheel changed, which the next BeginScrollView takes over the caller's.
struct GUIScrollViewRecord : VObject
{
    Rect position;
    Rect visibleRect;
    Rect viewRect;
    Vector2 scrollPosition;
    bool apply;
};

void RegisterGUIScrollViewRecordClass(const char* image);
}
