#include "Game/Flow/Arena/ArenaClasses.h"

#include "Game/Characters/CharacterArenaState.h"
#include "Game/Characters/CharacterBlastState.h"
#include "Game/Characters/CharacterDashState.h"
#include "Game/Characters/CharacterFallState.h"
#include "Game/Characters/CharacterIdleState.h"
#include "Game/Characters/CharacterKnockState.h"
#include "Game/Characters/CharacterResetState.h"
#include "Game/Characters/CharacterRingOutState.h"
#include "Game/Characters/CharacterStunState.h"
#include "Game/Characters/CharacterTurnState.h"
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
