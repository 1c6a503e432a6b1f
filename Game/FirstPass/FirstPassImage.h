#pragma once

// The game's first-pass script image ("Game-firstpass.dll"): the classes the game's other scripts
// build on (the JSON codec and its conversions, the device languages), compiled into the player before "Game.dll", so
// the MonoManager's assembly list resolves in full.
constexpr const char* kGameFirstPassImage = "Game-firstpass.dll";

void RegisterGameFirstPassImage();
