#include "Game/GameImage.h"

#include "Game/Flow/Startup/ScreenSettingsClasses.h"
#include "Game/Flow/Widgets/DiagnosticsClasses.h"
#include "Game/Tween/TweenClasses.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

void RegisterGameImage()
{
    Game::RegisterTweenClasses(kGameImage);
    Game::RegisterScreenSettingsClasses(kGameImage);
    Game::RegisterDiagnosticsClasses(kGameImage);
    Vaxo::FinishImage(kGameImage);
}
