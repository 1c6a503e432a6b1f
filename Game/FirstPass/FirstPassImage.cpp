#include "Game/FirstPass/FirstPassImage.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"

void RegisterGameFirstPassImage()
{
    // An image with no classes yet is still opened by name.
    Vaxo::GetOrCreateImage(kGameFirstPassImage);
    Vaxo::FinishImage(kGameFirstPassImage);
}
