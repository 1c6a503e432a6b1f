#pragma once
#include <SDL.h>

// The keys of a hardware keyboard, reported as an attached keyboard reports presses to a phone's
// application: each key going down (its repeats left out) and coming up goes to the handler the
// shell installed, by its SDL key code. A key press that types into a text input belongs to the
// text; its release still goes to the handler. Main thread only.
namespace HardwareKeyboard
{
using KeyHandler = void (*)(SDL_Keycode key, bool down);
// Null: key presses go nowhere.
void SetKeyHandler(KeyHandler handler);
// Takes key-down and key-up events; answers whether the event was one.
bool HandleEvent(const SDL_Event& event);
}
