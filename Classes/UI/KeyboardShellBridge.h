#pragma once
#include "Runtime/Objects/Shell/ShellCallbacks.h"

// The engine's text-entry callbacks over the shell's keyboard delegate: a request becomes the
// delegate's parameters and is shown; the state and text are the delegate's. Without a delegate
// they do nothing.
void OpenKeyboardForEngine(const ShellKeyboardRequest& request);
void ReadKeyboardForEngine(ShellKeyboardState& state);
void SetKeyboardTextForEngine(const std::string& text);
