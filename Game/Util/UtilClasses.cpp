#include "Game/Util/UtilClasses.h"

#include "Game/Util/CyclicList.h"
#include "Game/Util/NamedEventHub.h"
#include "Game/Util/SaveFiles.h"

namespace Game
{
void RegisterUtilClasses(const char* image)
{
    RegisterCyclicListClass(image);
    RegisterNamedEventHubClass(image);
    RegisterSaveFileClasses(image);
}
}
