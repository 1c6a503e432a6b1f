#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Moves a rectangle from a bottom-left to a top-left origin inside a surface of the given height
// (and back). A negative height is normalised; y is clamped at 0 and the height at 0, while a
// rectangle reaching below the bottom keeps its full height.
void FlipRectVertically(GfxRectInt& rect, int32_t surfaceHeight);
