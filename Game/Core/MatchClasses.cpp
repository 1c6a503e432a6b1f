/*
 * Gathers the match's class registrations in one call, all for the image it is given, and ends
 * with the PlayerAction delegate, which is registered here directly.
 */
#include "Game/Core/MatchClasses.h"

#include "Game/Core/CameraRig.h"
#include "Game/Core/GameModifiers.h"
#include "Game/Core/GameState.h"
#include "Game/Core/ModeSetup.h"
#include "Game/Core/PrefabSpawner.h"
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
