/*
 * Registers the start-up classes by handing the same image name to six registration functions in
 * turn. A class joins this group by having its call in the list below.
 */
#include "Game/Flow/Startup/StartupClasses.h"

#include "Game/Services/GameSettings.h"
#include "Game/Flow/Startup/LookAtTarget.h"
#include "Game/Flow/Startup/PersistentObject.h"
#include "Game/Flow/Startup/SceneLoader.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Startup/ShaderFixup.h"

namespace Game
{
void RegisterStartupClasses(const char* image)
{
    RegisterScreenMetricsClass(image);
    RegisterGameSettingsClasses(image);
    RegisterSceneLoaderClass(image);
    RegisterPersistentObjectClass(image);
    RegisterLookAtTargetClass(image);
    RegisterShaderFixupClass(image);
}
}
