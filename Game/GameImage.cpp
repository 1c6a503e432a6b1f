#include "Game/GameImage.h"

#include "Game/Tween/TweenClasses.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

void RegisterGameImage()
{
    Game::RegisterTweenClasses(kGameImage);
    Vaxo::FinishImage(kGameImage);
}
