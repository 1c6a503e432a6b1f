#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Rect.h"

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

    void Init();
    void Cleanup();
    void Finalize();
    static GUIStyle* New(const char* name);

    VString* get_name();
    void set_name(VString* name);
    int32_t get_alignment();
    void set_alignment(int32_t alignment);

    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    static void Internal_Draw(GUIContent* content, Internal_DrawArguments* arguments);
};

void RegisterGUIStyleClasses(const char* image);
}
