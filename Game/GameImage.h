#pragma once

// The game's script image ("Game.dll"), compiled into the player after the engine's.
constexpr const char* kGameImage = "Game.dll";

void RegisterGameImage();
