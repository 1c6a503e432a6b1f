/*
 * Creates the script image, registers the JSON and language classes in it and then finishes it, so
 * a further class belongs between the first and the last call.
 */
#include "Game/FirstPass/FirstPassImage.h"

#include "Game/FirstPass/DeviceLanguages.h"
#include "Game/FirstPass/JsonCodec.h"
#include "Game/FirstPass/JsonConversions.h"
#include "Game/FirstPass/LanguageTag.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"

void RegisterGameFirstPassImage()
{
    Vaxo::GetOrCreateImage(kGameFirstPassImage);
    Game::RegisterJsonCodecClass(kGameFirstPassImage);
    Game::RegisterJsonConversionsClass(kGameFirstPassImage);
    Game::RegisterLanguageTagClass(kGameFirstPassImage);
    Game::RegisterDeviceLanguagesClass(kGameFirstPassImage);
    Vaxo::FinishImage(kGameFirstPassImage);
}
