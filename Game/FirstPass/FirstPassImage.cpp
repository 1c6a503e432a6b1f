#include "Game/FirstPass/FirstPassImage.h"

#include "Game/FirstPass/JsonCodec.h"
#include "Game/FirstPass/JsonConversions.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"

void RegisterGameFirstPassImage()
{
    Vaxo::GetOrCreateImage(kGameFirstPassImage);
    Game::RegisterJsonCodecClass(kGameFirstPassImage);
    Game::RegisterJsonConversionsClass(kGameFirstPassImage);
    Vaxo::FinishImage(kGameFirstPassImage);
}
