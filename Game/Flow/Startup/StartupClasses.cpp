#include "Game/Flow/Startup/StartupClasses.h"

#include "Game/Flow/Startup/GameSettings.h"
#include "Game/Flow/Startup/GameStartup.h"
#include "Game/Flow/Startup/LookAtTarget.h"
#include "Game/Flow/Startup/PersistentObject.h"
#include "Game/Flow/Startup/SceneLoader.h"
#include "Game/Flow/Startup/ScreenMetrics.h"
#include "Game/Flow/Startup/ShaderFixup.h"

namespace Game
{
void RegisterStartupClasses(const char* image)
{
    RegisterScreenMetricsClass(image);
    RegisterGameSettingsClasses(image);
    RegisterGameStartupClass(image);
    RegisterSceneLoaderClass(image);
    RegisterPersistentObjectClass(image);
    RegisterLookAtTargetClass(image);
    RegisterShaderFixupClass(image);
}
}
