#pragma once

namespace Game
{
// Declares ICharacter and IPanelButton in the game's script image.
void RegisterCharacterClasses(const char* image);
}
