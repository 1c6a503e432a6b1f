#pragma once
#include "ScriptingAPI/IMGUI/GUILayoutItem.h"

namespace QuorlEngine
{
struct GUIContent;

// The layout item of word-wrapped content: its width is measured like any content, its height at
// the width the horizontal pass gave it. Height hints survive the measuring.
struct GUIWrappedTextItem : GUILayoutItem
{
    // A private copy: later changes to the caller's (often the shared temporary) content do not
    // reach it.
    GUIContent* content;
    float forcedMinHeight;
    float forcedMaxHeight;

    static GUIWrappedTextItem* New(GUIStyle* style, GUIContent* content, VArrayOf<GUILayoutHint*>* hints);

    void ComputeWidth();
    void ComputeHeight();
};

void RegisterGUIWrappedTextItemClass(const char* image);
}
