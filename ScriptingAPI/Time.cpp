/*
 * Gives scripts the engine's frame clock: each static method forwards to one internal call and
 * keeps no value here, so every read asks the engine again. The registration function then
 * publishes the six methods under their script names.
 */
#include "ScriptingAPI/Time.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<float (*)()> s_TimeGetTime("QuorlEngine.Time::get_time()");
Vaxo::InternalCall<float (*)()> s_GetDeltaTime("QuorlEngine.Time::get_deltaTime()");
Vaxo::InternalCall<float (*)()> s_GetUnscaledDeltaTime("QuorlEngine.Time::get_unscaledDeltaTime()");
// The only call of the group that changes the clock; System.Single is the script name of a 32-bit
// float.
Vaxo::InternalCall<void (*)(float)> s_SetTimeScale("QuorlEngine.Time::set_timeScale(System.Single)");
Vaxo::InternalCall<int32_t (*)()> s_GetFrameCount("QuorlEngine.Time::get_frameCount()");
Vaxo::InternalCall<float (*)()> s_GetRealtimeSinceStartup("QuorlEngine.Time::get_realtimeSinceStartup()");
}

float Time::get_time() { return s_TimeGetTime.Get()(); }
float Time::get_deltaTime() { return s_GetDeltaTime.Get()(); }
float Time::get_unscaledDeltaTime() { return s_GetUnscaledDeltaTime.Get()(); }
// The scale goes on unchanged, with no range check on this side, so a caller can't tell from the
// call whether it was taken.
void Time::set_timeScale(float scale) { s_SetTimeScale.Get()(scale); }
int32_t Time::get_frameCount() { return s_GetFrameCount.Get()(); }
float Time::get_realtimeSinceStartup() { return s_GetRealtimeSinceStartup.Get()(); }

void RegisterTimeClass(const char* image)
{
    Vaxo::Class<Time>(image, "QuorlEngine", "Time")
        .Method<&Time::get_time>("get_time").Method<&Time::get_deltaTime>("get_deltaTime")
        .Method<&Time::get_unscaledDeltaTime>("get_unscaledDeltaTime").Method<&Time::set_timeScale>("set_timeScale")
        .Method<&Time::get_frameCount>("get_frameCount").Method<&Time::get_realtimeSinceStartup>("get_realtimeSinceStartup");
}
}
