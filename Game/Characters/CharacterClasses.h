#pragma once

namespace Game
{
// Declares ICharacter, IPanelButton and the computer players in the game's script image.
void RegisterCharacterClasses(const char* image);
}
