#include "Game/GameImage.h"

#include "Game/Flow/Startup/StartupClasses.h"
#include "Game/Flow/Widgets/DiagnosticsClasses.h"
#include "Game/Flow/Widgets/WidgetClasses.h"
#include "Game/Sprites/SpriteClasses.h"
#include "Game/Tween/TweenClasses.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

void RegisterGameImage()
{
    Game::RegisterTweenClasses(kGameImage);
    Game::RegisterStartupClasses(kGameImage);
    Game::RegisterDiagnosticsClasses(kGameImage);
    Game::RegisterWidgetClasses(kGameImage);
    Game::RegisterSpriteClasses(kGameImage);
    Vaxo::FinishImage(kGameImage);
}
