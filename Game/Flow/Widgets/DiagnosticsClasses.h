#pragma once

namespace Game
{
// Declares the diagnostics, the small components and helpers, the stored menu flag and the game
// timer in the game's script image.
void RegisterDiagnosticsClasses(const char* image);
}
