/*
 * Declares the screen size getters, the rotation setters and the orientation values offered to
 * scripts.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// These numbers are passed to the engine as they are by set_orientation, so renumbering them
// changes what the engine is asked for.
enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The screen's size and the orientations it may take (a static class).
struct Screen : VObject
{
    static int32_t get_width();
    static int32_t get_height();
    static void set_autorotateToPortrait(bool allowed);
    static void set_autorotateToPortraitUpsideDown(bool allowed);
    static void set_autorotateToLandscapeLeft(bool allowed);
    static void set_autorotateToLandscapeRight(bool allowed);
    static void set_orientation(ScreenOrientation orientation);
};

void RegisterScreenClass(const char* image);
}
