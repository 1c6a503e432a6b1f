#pragma once
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

// Native bodies of QuorlEngine.Application's and QuorlEngine.SystemInfo's internal calls. URL
// opening and reachability come with the shell services that perform them; until then their
// wrappers raise System.MissingMethodException.
namespace ApplicationBindings
{
// Asks the input manager to end the player after the current frame.
void Quit();
bool GetIsPlaying();
bool GetIsEditor();
// The platform code of the device player.
int32_t GetPlatform();
// The player's "Data" folder (absolute).
ManagedStringPtr GetDataPath();
ManagedStringPtr GetPersistentDataPath();
ManagedStringPtr GetQuorlVersion();
int32_t GetTargetFrameRate();
void SetTargetFrameRate(int32_t framesPerSecond);
// A screenshot of the end of this frame, named inside the documents folder (null acts as "").
void CaptureScreenshot(ManagedStringPtr fileName, int32_t superSize);
// Physical memory in megabytes.
int32_t GetSystemMemorySize();
}
