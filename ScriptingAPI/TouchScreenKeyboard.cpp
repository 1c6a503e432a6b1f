/*
 * Lets scripts open the on-screen keyboard and poll its text and state through the engine's
 * internal calls. Open hands the settings to the engine and returns a new script object, which has
 * no fields of its own, so text, active, done and cancelled are fetched from the engine at each
 * call. The covered area and visibility are static and need no keyboard object; visibility is
 * derived from the area.
 */
#include "ScriptingAPI/TouchScreenKeyboard.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace QuorlEngine
{
namespace
{
// The flags are four adjacent bools in the order autocorrection, multiline, secure, alert;
// swapping two would still compile.
Vaxo::InternalCall<void (*)(VString*, TouchScreenKeyboardType, bool, bool, bool, bool, VString*)> s_KeyboardOpen(
    "QuorlEngine.TouchScreenKeyboard::Internal_Open(System.String,QuorlEngine.TouchScreenKeyboardType,System.Boolean,System.Boolean,"
    "System.Boolean,System.Boolean,System.String)");
Vaxo::InternalCall<VString* (*)(TouchScreenKeyboard*)> s_KeyboardGetText("QuorlEngine.TouchScreenKeyboard::get_text()");
Vaxo::InternalCall<void (*)(TouchScreenKeyboard*, VString*)> s_KeyboardSetText("QuorlEngine.TouchScreenKeyboard::set_text(System.String)");
Vaxo::InternalCall<bool (*)(TouchScreenKeyboard*)> s_KeyboardGetActive("QuorlEngine.TouchScreenKeyboard::get_active()");
Vaxo::InternalCall<void (*)(TouchScreenKeyboard*, bool)> s_KeyboardSetActive("QuorlEngine.TouchScreenKeyboard::set_active(System.Boolean)");
Vaxo::InternalCall<bool (*)(TouchScreenKeyboard*)> s_KeyboardGetDone("QuorlEngine.TouchScreenKeyboard::get_done()");
Vaxo::InternalCall<bool (*)(TouchScreenKeyboard*)> s_KeyboardGetWasCanceled("QuorlEngine.TouchScreenKeyboard::get_wasCanceled()");
// The rectangle comes back through the pointer, not as a return value.
Vaxo::InternalCall<void (*)(Rect*)> s_KeyboardGetArea("QuorlEngine.TouchScreenKeyboard::INTERNAL_get_area(QuorlEngine.Rect&)");
}

// The engine is asked to open the keyboard before the script object is made, and nothing ties the
// two together here: the object stores neither the text nor a handle.
TouchScreenKeyboard* TouchScreenKeyboard::Open(VString* text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline, bool secure,
                                               bool alert, VString* textPlaceholder)
{
    s_KeyboardOpen.Get()(text, keyboardType, autocorrection, multiline, secure, alert, textPlaceholder);
    return static_cast<TouchScreenKeyboard*>(Vaxo::NewObject(VClassOf<TouchScreenKeyboard>::Get()));
}

// The literals are, in order, autocorrection on, then multiline, secure and alert off; the null is
// the absent placeholder.
TouchScreenKeyboard* TouchScreenKeyboard::Open(VString* text)
{
    return Open(text, TouchScreenKeyboardType::Default, true, false, false, false, nullptr);
}

VString* TouchScreenKeyboard::get_text() { return s_KeyboardGetText.Get()(this); }
void TouchScreenKeyboard::set_text(VString* value) { s_KeyboardSetText.Get()(this, value); }
bool TouchScreenKeyboard::get_active() { return s_KeyboardGetActive.Get()(this); }
void TouchScreenKeyboard::set_active(bool value) { s_KeyboardSetActive.Get()(this, value); }
bool TouchScreenKeyboard::get_done() { return s_KeyboardGetDone.Get()(this); }
bool TouchScreenKeyboard::get_wasCanceled() { return s_KeyboardGetWasCanceled.Get()(this); }

// The rectangle starts zeroed and the engine fills it in, so an area left unwritten reads as empty
// and get_visible gives false.
Rect TouchScreenKeyboard::get_area()
{
    Rect area {};
    s_KeyboardGetArea.Get()(&area);
    return area;
}

// Visible means that the covered area has some height: 216 points gives true, 0 gives false. Each
// call asks the engine for the area afresh.
bool TouchScreenKeyboard::get_visible() { return get_area().height > 0.0f; }

void RegisterTouchScreenKeyboardClasses(const char* image)
{
    using T = TouchScreenKeyboardType;
    // The enum is registered before the class whose Open method takes it as a parameter.
    Vaxo::Enum<TouchScreenKeyboardType>(image, "QuorlEngine", "TouchScreenKeyboardType")
        .Value("Default", T::Default).Value("ASCIICapable", T::ASCIICapable).Value("NumbersAndPunctuation", T::NumbersAndPunctuation)
        .Value("URL", T::URL).Value("NumberPad", T::NumberPad).Value("PhonePad", T::PhonePad).Value("NamePhonePad", T::NamePhonePad)
        .Value("EmailAddress", T::EmailAddress);
    using K = TouchScreenKeyboard;
    // Open has two overloads in C++, so the cast selects the one with seven parameters. The static
    // get_area and get_visible are registered in the same way as the instance methods.
    Vaxo::Class<TouchScreenKeyboard>(image, "QuorlEngine", "TouchScreenKeyboard")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed)
        .Method<static_cast<K* (*)(VString*, T, bool, bool, bool, bool, VString*)>(&K::Open)>("Open")
        .Method<&K::get_text>("get_text").Method<&K::set_text>("set_text")
        .Method<&K::get_active>("get_active").Method<&K::set_active>("set_active")
        .Method<&K::get_done>("get_done").Method<&K::get_wasCanceled>("get_wasCanceled")
        .Method<&K::get_area>("get_area").Method<&K::get_visible>("get_visible");
}
}
