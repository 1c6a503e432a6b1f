#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/TouchScreenKeyboard.h"

namespace Demo
{
// Opens the on-screen keyboard with `initialText` when the scene's tap messenger sends "OnTapped"
// (opening it at the start would give every key press, the gallery's arrows too, to the text
// field). Logs what the keyboard reports when it opens and the text it ends with, once Done or
// Return closes it or Cancel drops it.
struct KeyboardDemo : QuorlEngine::MonoBehaviour
{
    VString* initialText;
    QuorlEngine::TouchScreenKeyboard* keyboard;
    bool reported;

    void OnTapped(int32_t tap);
    void Update();
};

void RegisterKeyboardDemo(const char* image);
}
