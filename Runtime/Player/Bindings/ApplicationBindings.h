#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Application's and QuorlEngine.SystemInfo's internal calls.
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
// The main bundle's identifier and version (empty when it names none).
ManagedStringPtr GetIdentifier();
ManagedStringPtr GetVersion();
int32_t GetTargetFrameRate();
void SetTargetFrameRate(int32_t framesPerSecond);
// A screenshot of the end of this frame, named inside the documents folder (null acts as "").
void CaptureScreenshot(ManagedStringPtr fileName, int32_t superSize);
// The URL (null as empty) to the platform's opener, which takes only http, https and mailto.
void OpenURL(ManagedStringArg url);
// 0 not reachable, 1 over the carrier's data network, 2 over a local network.
int32_t GetInternetReachability();
// Physical memory in megabytes, as the device facts answer it.
int32_t GetSystemMemorySize();

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
