#pragma once
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"

// The game components on the game's own bundle: the player started in this process on
// build/Tools/GameBundle (the boot scene hands over to the arena, whose stage makes the audio
// manager's sources), frames stepped at 1/60 s on an injected clock. The tests hold the game
// clock (GameState's elapsed time) where they want it.
namespace ingametests
{
inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
void StepFrame();
void StepFrames(int count);
// A copy of the game's prefab at the path under a new holder object, the way the game places it.
QuorlEngine::GameObject* PlaceUnderHolder(const char* prefabPath, QuorlEngine::GameObject* holder);
}
