#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Widgets/TweenedFloat.h"

// The arena's showing and hiding around the lobby: the arena and the centre piece fade up and
// away. The spawned players' flashes and the world object's cue join these steps with the player
// characters and the world object.
namespace Game
{
void GameState::ShowArena()
{
    arenaProp->FadeTo(1.0f, 1.0f);
    if (!GameTuning::lowMemoryDevice)
        centrePiece->FadeTo(1.0f, 0.5f);
}

void GameState::HideArena()
{
    arenaProp->FadeOut(0.0f);
    if (!GameTuning::lowMemoryDevice)
        centrePiece->FadeOut(0.0f);
}
}
