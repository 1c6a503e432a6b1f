/*
 * Hands the same image name to each of the three widget registrations in turn.
 */
#include "Game/Screens/ScreenWidgetClasses.h"

#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Screens/CaptionButton.h"
#include "Game/Flow/Menu/MenuTile.h"

namespace Game
{
void RegisterScreenWidgetClasses(const char* image)
{
    RegisterActionButton(image);
    RegisterCaptionButton(image);
    RegisterMenuTile(image);
}
}
