#pragma once
#include <cstdint>

// Native bodies of QuorlEngine.Time's internal calls, read from the TimeManager. Before the global
// managers are loaded every reading is zero and the time scale is not stored.
namespace TimeBindings
{
float GetTime();
float GetDeltaTime();
float GetUnscaledDeltaTime();
void SetTimeScale(float scale);
int32_t GetFrameCount();
float GetRealtimeSinceStartup();
}
