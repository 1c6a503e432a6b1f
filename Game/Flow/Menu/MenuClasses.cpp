#include "Game/Flow/Menu/MenuClasses.h"

#include "Game/Flow/Menu/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/PendingScreen.h"
#include "Game/Flow/Menu/SceneRoot.h"

namespace Game
{
void RegisterMenuClasses(const char* image)
{
    RegisterColorTableClass(image);
    RegisterMenuLayoutClasses(image);
    RegisterPendingScreenClass(image);
    RegisterSceneRootClass(image);
}
}
