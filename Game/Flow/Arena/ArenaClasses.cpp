#include "Game/Flow/Arena/ArenaClasses.h"

#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/Pickup.h"
#include "Game/Flow/Arena/PickupSpawner.h"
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
    RegisterPickupClass(image);
    RegisterPickupSpawnerClass(image);
}
}
