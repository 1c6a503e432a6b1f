/*
 * Each switch sets the engine's one global time scale outright, so the last call wins and none has
 * to be undone before another.
 */
#include "Game/Flow/Widgets/TimeScaleKeys.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
void TimeScaleKeys::Pause() { QuorlEngine::Time::set_timeScale(0.0f); }
void TimeScaleKeys::Slow() { QuorlEngine::Time::set_timeScale(0.1f); }
void TimeScaleKeys::Normal() { QuorlEngine::Time::set_timeScale(1.0f); }

void RegisterTimeScaleKeysClass(const char* image)
{
    Vaxo::Class<TimeScaleKeys>(image, "Game", "TimeScaleKeys")
        VAXO_METHODS(TimeScaleKeys, Pause, Slow, Normal);
}
}
