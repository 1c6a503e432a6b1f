/*
 * Registers the match's script classes in the given image, each through its own function, and then
 * the PlayerAction delegate type, through which GameState::ForEachPlayer calls its action.
 */
#include "Game/Match/MatchClasses.h"

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Match/GameModifiers.h"
#include "Game/Core/GameState.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Flow/Menu/PrefabSpawner.h"
#include "Game/Core/ScoreThreshold.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterMatchClasses(const char* image)
{
    RegisterGameModifierClasses(image);
    RegisterModeSetupClass(image);
    RegisterPrefabSpawnerClass(image);
    RegisterCameraRigClass(image);
    RegisterScoreThresholdClass(image);
    Vaxo::Delegate<PlayerAction>(image, "Game", "PlayerAction");
}
}
