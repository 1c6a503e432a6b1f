#include "Game/Flow/Arena/ArenaClasses.h"

#include "Game/Flow/Arena/CharacterArenaState.h"
#include "Game/Flow/Arena/CharacterBlastState.h"
#include "Game/Flow/Arena/CharacterDashState.h"
#include "Game/Flow/Arena/CharacterFallState.h"
#include "Game/Flow/Arena/CharacterIdleState.h"
#include "Game/Flow/Arena/CharacterKnockState.h"
#include "Game/Flow/Arena/CharacterResetState.h"
#include "Game/Flow/Arena/CharacterRingOutState.h"
#include "Game/Flow/Arena/CharacterStunState.h"
#include "Game/Flow/Arena/CharacterTurnState.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/ModelHandle.h"
#include "Game/Flow/Arena/ModelSprite.h"
#include "Game/Flow/Arena/Pickup.h"
#include "Game/Flow/Arena/PickupSpawner.h"
#include "Game/Flow/Arena/ThemeProps.h"
#include "Game/Flow/Arena/TuningPresets.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Arena/WorldObjectTrail.h"

namespace Game
{
void RegisterArenaClasses(const char* image)
{
    RegisterTuningPresets(image);
    RegisterWorldObjectTrail(image);
    RegisterWorldObject(image);
    RegisterEffectPlacer(image);
    RegisterCharacterDashState(image);
    RegisterCharacterTurnState(image);
    RegisterCharacterStunState(image);
    RegisterCharacterIdleState(image);
    RegisterCharacterFallState(image);
    RegisterCharacterBlastState(image);
    RegisterCharacterKnockState(image);
    RegisterCharacterArenaState(image);
    RegisterCharacterRingOutState(image);
    RegisterCharacterResetState(image);
    RegisterModelSpriteClass(image);
    RegisterModelHandleClass(image);
    RegisterThemePropsClass(image);
    RegisterPickupClass(image);
    RegisterPickupSpawnerClass(image);
}
}
