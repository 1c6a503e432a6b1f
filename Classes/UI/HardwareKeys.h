#pragma once
#include <SDL.h>

// The shell's half of the hardware keyboard: SDL keys as the engine's key codes, found by the
// engine's key names ("escape", "a", "left shift", "[0]", "page up", ...).

// The engine's code of the key; 0 for a key whose name the engine's table lacks.
int EngineKeyCodeForSdlKey(SDL_Keycode key);
// The hardware keyboard's handler while the application runs: the key to the engine's input.
void ForwardHardwareKey(SDL_Keycode key, bool down);
