/*
 * Gives scripts the engine clock's readings and lets them set the time scale. The getters each
 * pass a small lambda to ReadTime, which holds the one null check for them.
 */
#include "Runtime/Mono/Bindings/TimeBindings.h"

#include "Runtime/Objects/Time/TimeManager.h"

namespace
{
// The result type follows the lambda's, so one helper serves float and int32_t readings, and the
// empty braces give 0 of that type. The dereference inside decltype is never evaluated, so a null
// manager does no harm there.
template<class Reading>
auto ReadTime(Reading reading) -> decltype(reading(*TimeManager::Get()))
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? reading(*time) : decltype(reading(*time)) {};
}
}

namespace TimeBindings
{
float GetTime()
{
    return ReadTime([](const TimeManager& time) { return float(time.GetCurTime()); });
}

float GetDeltaTime()
{
    return ReadTime([](const TimeManager& time) { return time.GetDeltaTime(); });
}

float GetUnscaledDeltaTime()
{
    return ReadTime([](const TimeManager& time) { return float(time.GetUnscaledDeltaTime()); });
}

// The manager refuses (and logs) a scale outside [0, 100], NaN too.
void SetTimeScale(float scale)
{
    if (TimeManager* time = TimeManager::Get())
        time->SetTimeScale(scale);
}

int32_t GetFrameCount()
{
    return ReadTime([](const TimeManager& time) { return time.GetFrameCount(); });
}

float GetRealtimeSinceStartup()
{
    return ReadTime([](const TimeManager& time) { return float(time.GetRealtimeSinceStartup()); });
}
}
