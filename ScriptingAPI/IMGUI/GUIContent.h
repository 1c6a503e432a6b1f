#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Texture.h"

namespace QuorlEngine
{
// What a control shows: text, image and tooltip, in the field order native code reads.
struct GUIContent : VObject
{
    VString* m_Text;
    Texture* m_Image;
    VString* m_Tooltip;

    // The shared temporaries of the GUI's string and image overloads; ClearTemps empties them.
    static GUIContent* s_Text;
    static GUIContent* s_Image;
    // The content that shows nothing; controls tell it apart by identity.
    static GUIContent* s_None;
    static GUIContent* get_none();

    void Construct();
    VString* get_text() { return m_Text; }
    void set_text(VString* text) { m_Text = text; }
    Texture* get_image() { return m_Image; }
    void set_image(Texture* image) { m_Image = image; }
    VString* get_tooltip() { return m_Tooltip; }
    void set_tooltip(VString* tooltip) { m_Tooltip = tooltip; }

    static GUIContent* New(VString* text);
    // A content of its own with the source's text, image and tooltip; a null source raises.
    static GUIContent* Copy(GUIContent* source);
    // The shared temporary holding the text (or image) and an empty tooltip, valid until the next call.
    static GUIContent* TempText(VString* text);
    static GUIContent* TempImage(Texture* image);
    static void ClearTemps();
};

void RegisterGUIContentClass(const char* image);
}
