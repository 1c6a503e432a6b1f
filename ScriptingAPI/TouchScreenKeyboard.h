#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Rect.h"

namespace QuorlEngine
{
// QuorlEngine.TouchScreenKeyboardType: the keyboard's layout.
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// QuorlEngine.TouchScreenKeyboard: the on-screen keyboard a script opens for text entry. Typing
// (the window system's text input) goes into it until Done, Return or Cancel; the script polls
// the text and the state.
struct TouchScreenKeyboard : VObject
{
    static TouchScreenKeyboard* Open(VString* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline, bool secure,
                                     bool alert, VString* textPlaceholder);
    // With the defaults: the default keyboard, autocorrection, one line, no placeholder.
    static TouchScreenKeyboard* Open(VString* text);

    VString* get_text();
    void set_text(VString* value);
    bool get_active();
    void set_active(bool value);
    bool get_done();
    bool get_wasCanceled();
    // The screen area the keyboard covers (points from the top left); whether it shows.
    static Rect get_area();
    static bool get_visible();
};

void RegisterTouchScreenKeyboardClasses(const char* image);
}
