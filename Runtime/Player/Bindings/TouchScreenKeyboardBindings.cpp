/*
 * Connects the script keyboard class to the shell's single text entry. Opening packs the options
 * into one request, the getters read the shell's state afresh, and the setters pass the change
 * straight on. No state is kept here, so what a script reads back is what the shell reports.
 */
#include "Runtime/Player/Bindings/TouchScreenKeyboardBindings.h"

#include <string>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"

namespace
{
// Tests for null before converting, so the shell gets an empty string for a missing text or
// placeholder.
std::string TextOrEmpty(ManagedStringArg text) { return text.IsNull() ? std::string() : text.ToUtf8(); }
}

namespace TouchScreenKeyboardBindings
{
void Open(ManagedStringArg text, int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, ManagedStringArg placeholder)
{
    ShellKeyboardRequest request;
    request.text = TextOrEmpty(text);
    request.placeholder = TextOrEmpty(placeholder);
    request.keyboardType = keyboardType;
    request.autocorrection = autocorrection;
    request.multiline = multiline;
    request.secure = secure;
    request.alert = alert;
    ShellOpenKeyboard(request);
}

ManagedStringPtr GetText(ManagedObjectPtr)
{
    // The named copy keeps the bytes alive until the managed string has been built from them.
    const std::string text = ShellReadKeyboard().text;
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}

void SetText(ManagedObjectPtr, ManagedStringArg text) { ShellSetKeyboardText(TextOrEmpty(text)); }
bool GetActive(ManagedObjectPtr) { return ShellReadKeyboard().active; }

void SetActive(ManagedObjectPtr, bool active)
{
    if (active)
        ShellShowKeyboard();
    else
        ShellHideKeyboard();
}

bool GetDone(ManagedObjectPtr) { return ShellReadKeyboard().done; }
bool GetWasCanceled(ManagedObjectPtr) { return ShellReadKeyboard().canceled; }

// Takes no keyboard object, unlike the other getters.
void GetArea(Rectf* out)
{
    // The state is read once, so the four numbers describe the same moment; they go to Rectf in
    // their stored order.
    const ShellKeyboardState state = ShellReadKeyboard();
    *out = Rectf(state.area[0], state.area[1], state.area[2], state.area[3]);
}

InternalCallModule GetInternalCalls()
{
    // Static, so the array outlives the call that returns it.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.TouchScreenKeyboard::INTERNAL_get_area", Vaxo::BodyOf(&GetArea) },
        { "QuorlEngine.TouchScreenKeyboard::Internal_Open", Vaxo::BodyOf(&Open) },
        { "QuorlEngine.TouchScreenKeyboard::get_active", Vaxo::BodyOf(&GetActive) },
        { "QuorlEngine.TouchScreenKeyboard::get_done", Vaxo::BodyOf(&GetDone) },
        { "QuorlEngine.TouchScreenKeyboard::get_text", Vaxo::BodyOf(&GetText) },
        { "QuorlEngine.TouchScreenKeyboard::get_wasCanceled", Vaxo::BodyOf(&GetWasCanceled) },
        { "QuorlEngine.TouchScreenKeyboard::set_active", Vaxo::BodyOf(&SetActive) },
        { "QuorlEngine.TouchScreenKeyboard::set_text", Vaxo::BodyOf(&SetText) },
    };
    return { "TouchScreenKeyboard", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
