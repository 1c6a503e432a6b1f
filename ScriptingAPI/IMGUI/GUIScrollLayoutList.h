#pragma once
#include "ScriptingAPI/IMGUI/GUILayoutList.h"

namespace QuorlEngine
{
// The list of an automatic-layout scroll view: it measures its contents at full size but asks its
// parent for little room (at most 32 points along a scrolling axis), decides whether the
// horizontal bar is needed and reports the size of the scrolled content.
struct GUIScrollLayoutList : GUILayoutList
{
    float measuredMinWidth;
    float measuredMaxWidth;
    float measuredMinHeight;
    float measuredMaxHeight;
    float clientWidth;
    float clientHeight;
    bool scrollsHorizontally;
    bool scrollsVertically;
    bool showsHorizontalBar;
    bool showsVerticalBar;
    GUIStyle* horizontalBarStyle;
    GUIStyle* verticalBarStyle;

    void Construct();

    void ComputeWidth();
    void PlaceHorizontally(float x, float width);
    void ComputeHeight();
    void PlaceVertically(float y, float height);

private:
    float HorizontalBarExtent();
    float VerticalBarExtent();
};

void RegisterGUIScrollLayoutListClass(const char* image);
}
