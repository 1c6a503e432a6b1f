/*
 * Passes one script image to the register functions of seven arena classes; the camera rig has a
 * register function of its own that is not called from here.
 */
#include "Game/Flow/Arena/ArenaClasses.h"

#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/ModelHandle.h"
#include "Game/Flow/Arena/ModelSprite.h"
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
    RegisterModelSpriteClass(image);
    RegisterModelHandleClass(image);
    RegisterThemePropsClass(image);
}
}
