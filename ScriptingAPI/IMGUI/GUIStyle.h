#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GUIContent;

// The argument record of the native draw.
struct Internal_DrawArguments
{
    void* target;
    Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// What one kind of control looks like, over a native style record that the object owns through
// its first field.
struct GUIStyle : VObject
{
    void* m_Ptr;

    // The style that draws nothing and adds no space; layout tells it apart by identity.
    static GUIStyle* s_None;
    static GUIStyle* get_none();

    void Init();
    void Cleanup();
    void Finalize();
    static GUIStyle* New(const char* name);

    VString* get_name();
    void set_name(VString* name);
    int32_t get_alignment();
    void set_alignment(int32_t alignment);

    float get_fixedWidth();
    float get_fixedHeight();
    bool get_stretchWidth();
    void set_stretchWidth(bool stretch);
    bool get_stretchHeight();
    bool get_wordWrap();
    // The style's own margin and padding, read from its record.
    RectOffsetRecord Margin();
    RectOffsetRecord Padding();
    RectOffsetRecord Offset(int32_t index);
    // The content's size, wrapped or clipped to the constraints that are not 0.
    Vector2 CalcSizeWithConstraints(GUIContent* content, Vector2 constraints);

    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    static void Internal_Draw(GUIContent* content, Internal_DrawArguments* arguments);
};

void RegisterGUIStyleClasses(const char* image);
}
