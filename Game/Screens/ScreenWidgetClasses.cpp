#include "Game/Screens/ScreenWidgetClasses.h"

#include "Game/Screens/ActionButton.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Screens/MenuTile.h"

namespace Game
{
void RegisterScreenWidgetClasses(const char* image)
{
    RegisterActionButton(image);
    RegisterCaptionButton(image);
    RegisterMenuTile(image);
}
}
