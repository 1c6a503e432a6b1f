#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "ScriptingAPI/Rect.h"

namespace QuorlEngine
{
struct GUIStyle;

// What a hint asks of an item (and, for the width and height kinds, of a list).
enum GUILayoutHintKind : int32_t
{
    kHintFixedWidth = 0,
    kHintFixedHeight = 1,
    kHintMinWidth = 2,
    kHintMaxWidth = 3,
    kHintMinHeight = 4,
    kHintMaxHeight = 5,
    kHintStretchWidth = 6,
    kHintStretchHeight = 7,
    kHintSpacing = 13,
};

// One sizing request: a kind and its boxed value (a float for sizes, an int for stretch and spacing).
struct GUILayoutHint : VObject
{
    int32_t kind;
    VObject* value;

    static GUILayoutHint* New(int32_t kind, VObject* value);
    float FloatValue();
    int32_t IntValue();
};

// One rectangle of automatic layout: sized in the layout event, placed by the four passes, read
// back in the events that follow.
struct GUILayoutItem : VObject
{
    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
    Rect rect;
    int32_t stretchWidth;
    int32_t stretchHeight;
    GUIStyle* style;

    static GUILayoutItem* New(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                              VArrayOf<GUILayoutHint*>* hints);

    GUIStyle* get_style() { return style; }
    void set_style(GUIStyle* value);
    // The list's own margin for lists, else the style's.
    RectOffsetRecord Margin();
    bool IsSpacer();

    void ComputeWidth() {}
    void ComputeHeight() {}
    void PlaceHorizontally(float x, float width);
    void PlaceVertically(float y, float height);
    void AdoptStyle(GUIStyle* value);
    void ApplyHints(VArrayOf<GUILayoutHint*>* hints);
};

void RegisterGUILayoutItemClasses(const char* image);
}
