#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Color.h"

namespace QuorlEngine
{
struct GUIStyle;
struct Object;

// How a style looks in one interaction state (its text colour and background), over a native
// state. A state made by a style borrows that style's record and frees nothing; a free-standing
// one owns its native state.
struct GUIStyleState : VObject
{
    void* m_Ptr;
    // The style whose record holds the state (kept alive by this reference), or null.
    VObject* m_SourceStyle;

    void Init();
    void Cleanup();
    void Finalize();
    // A wrapper of a state inside the style's record.
    static GUIStyleState* Borrowed(GUIStyle* source, void* state);

    Color get_textColor();
    void set_textColor(Color color);
    // The 2D texture drawn behind the content; null draws none.
    Object* get_background();
    void set_background(Object* texture);
};

void RegisterGUIStyleStateClass(const char* image);
}
