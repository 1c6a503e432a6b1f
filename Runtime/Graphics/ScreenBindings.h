#pragma once
#include <cstdint>
#include "Runtime/Mono/InternalCallRegistration.h"

// Native bodies of QuorlEngine.Screen's internal calls, through the platform's ScreenManager;
// before it exists the size reads as zero and the setters do nothing.
namespace ScreenBindings
{
int32_t GetWidth();
int32_t GetHeight();
void SetAutorotateToPortrait(bool allowed);
void SetAutorotateToPortraitUpsideDown(bool allowed);
void SetAutorotateToLandscapeLeft(bool allowed);
void SetAutorotateToLandscapeRight(bool allowed);
// The ScreenOrientation value; 5 (automatic rotation) takes the device's orientation at once.
void SetOrientation(int32_t orientation);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
