/*
 * Connects script keyboard objects to the shell's on-screen keyboard. Open hands over a filled
 * request, the getters take a fresh reading of the shell's state on each call, and the setters go
 * straight to the shell. Nothing is stored here and the managed object argument is ignored, so two
 * keyboard objects read the same state.
 */
#include "Runtime/Mono/Bindings/TouchScreenKeyboardBindings.h"

#include <string>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Player/ShellCallbacks.h"

namespace
{
// A null script string becomes empty text, so the shell gets a real string either way.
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
    // Held in a local so that the pointer and the length below belong to the same reading.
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

void GetArea(Rectf* out)
{
    // One reading supplies all four numbers, so the rectangle cannot mix two keyboard positions.
    const ShellKeyboardState state = ShellReadKeyboard();
    *out = Rectf(state.area[0], state.area[1], state.area[2], state.area[3]);
}
}
