/*
 * Declares both panel classes through their own register functions, player panel first.
 */
#include "Game/Characters/PanelClasses.h"

#include "Game/Characters/PanelStub.h"
#include "Game/Characters/PlayerPanel.h"

namespace Game
{
void RegisterPanelClasses(const char* image)
{
    RegisterPlayerPanel(image);
    RegisterPanelStub(image);
}
}
