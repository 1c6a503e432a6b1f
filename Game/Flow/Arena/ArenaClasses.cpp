#include "Game/Flow/Arena/ArenaClasses.h"

#include "Game/Flow/Arena/TuningPresets.h"

namespace Game
{
void RegisterArenaClasses(const char* image) { RegisterTuningPresets(image); }
}
