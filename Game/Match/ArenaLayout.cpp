#include <algorithm>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"

namespace Game
{
// Half a unit of radius less for every slot nobody plays in; a single player gets a two-player
// arena.
void GameState::ApplyPlayerCountLayout()
{
    const int32_t active = std::max(joinedPlayers->get_Count(), 2);
    const float radius = 5.5f - 0.5f * static_cast<float>(GameTuning::playerCount - active);
    GameTuning::arenaSize = radius;
    GameTuning::arenaScale = radius / 5.5f * 1.35f;
    GameTuning::arenaStepFactor = 0.07425f / GameTuning::arenaScale;
    if (cameraRig != nullptr)
        cameraRig->maxHalfExtent = 2.0f * GameTuning::arenaSize;
}
}
