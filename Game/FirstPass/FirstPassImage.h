#pragma once

// The game's first-pass script image ("Game-firstpass.dll"): the classes the game's other scripts
// build on, compiled into the player before "Game.dll". It holds no classes yet; it exists so the
// MonoManager's assembly list resolves in full.
constexpr const char* kGameFirstPassImage = "Game-firstpass.dll";

void RegisterGameFirstPassImage();
