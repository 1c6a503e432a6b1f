#include "Game/GameImage.h"

#include "Game/Services/ServiceClasses.h"
#include "Game/Tween/TweenClasses.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

void RegisterGameImage()
{
    Game::RegisterTweenClasses(kGameImage);
    Game::RegisterServiceClasses(kGameImage);
    Vaxo::FinishImage(kGameImage);
}
