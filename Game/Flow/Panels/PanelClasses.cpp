/*
 * Registers the player panel and the panel stub in the given image.
 */
#include "Game/Flow/Panels/PanelClasses.h"

#include "Game/Flow/Panels/PanelStub.h"
#include "Game/Flow/Panels/PlayerPanel.h"

namespace Game
{
void RegisterPanelClasses(const char* image)
{
    RegisterPlayerPanel(image);
    RegisterPanelStub(image);
}
}
