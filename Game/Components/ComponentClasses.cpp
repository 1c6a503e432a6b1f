/*
 * Calls the registration function of each component in turn with the same image name, so that one
 * call sets up the whole group.
 */
#include "Game/Components/ComponentClasses.h"

#include "Game/Components/AnimatedPropSound.h"
#include "Game/Components/AppFocusWatcher.h"
#include "Game/Components/BannerLog.h"
#include "Game/Components/CarryMarker.h"
#include "Game/Components/EnlargeBoost.h"
#include "Game/Components/FuseTicker.h"
#include "Game/Components/GameAchievement.h"
#include "Game/Components/ObjectGroupSwitch.h"
#include "Game/Components/PersistAcrossScenes.h"
#include "Game/Components/Pickup.h"
#include "Game/Components/PickupSpawner.h"
#include "Game/Components/PlatformFilter.h"
#include "Game/Components/PlayerTintedObject.h"
#include "Game/Components/ShrinkPowerUp.h"

namespace Game
{
void RegisterComponentClasses(const char* image)
{
    RegisterPickupClass(image);
    RegisterPickupSpawnerClass(image);
    RegisterAppFocusWatcherClass(image);
    RegisterGameAchievementClass(image);
    RegisterObjectGroupSwitchClass(image);
    RegisterPlatformFilterClass(image);
    RegisterPersistAcrossScenesClass(image);
    RegisterBannerLogClass(image);
    RegisterAnimatedPropSoundClass(image);
    RegisterFuseTickerClass(image);
    // Also registers the BoostRelease delegate type, ahead of the class whose onRelease field has
    // that type.
    RegisterEnlargeBoostClass(image);
    RegisterShrinkPowerUpClass(image);
    // Registers three classes: the tag, the expiry step and the marker itself.
    RegisterCarryMarkerClasses(image);
    RegisterPlayerTintedObjectClass(image);
}
}
