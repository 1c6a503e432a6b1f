#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.TouchScreenKeyboard's internal calls. There is one on-screen
// keyboard: every managed keyboard (self is not looked at) reads and drives the shell's current
// text entry.
namespace TouchScreenKeyboardBindings
{
// A null text or placeholder reads as empty.
void Open(ManagedStringArg text, int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, ManagedStringArg placeholder);
ManagedStringPtr GetText(ManagedObjectPtr self);
void SetText(ManagedObjectPtr self, ManagedStringArg text);
bool GetActive(ManagedObjectPtr self);
// Shows the entry again, or takes it away as finished.
void SetActive(ManagedObjectPtr self, bool active);
bool GetDone(ManagedObjectPtr self);
bool GetWasCanceled(ManagedObjectPtr self);
// The screen area the keyboard covers, in points from the top left.
void GetArea(Rectf* out);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
