#pragma once
#include <cstdint>
#include <string>

#include "Platform/App/CGGeometry.h"

// The interface orientations an application supports, as its information dictionary lists them.
struct SupportedOrientations
{
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;

    bool AnyPortrait() const { return portrait || portraitUpsideDown; }
    bool AnyLandscape() const { return landscapeRight || landscapeLeft; }
    // Mask bits 2, 4, 8 and 16 for the four flags.
    uint32_t Mask() const;
};

// The device facts the launch image depends on.
struct LaunchScreenDevice
{
    bool isPad = false;
    bool ios7OrLater = true;
    CGSize points;
    float scale = 1.0f;
};

// Tablets and the 736-point phones have a launch image per orientation.
bool IsOrientationAwareSplash(const LaunchScreenDevice& device);

// "-Portrait", "-Landscape" or, on devices with one launch image for every orientation, "".
const char* SplashOrientationSuffix(bool orientationAware, int64_t orientation, const SupportedOrientations& supported);

// The bundle file name (without ".png") of the launch image the system showed on this device.
std::string LaunchImageFileName(const LaunchScreenDevice& device, const char* orientationSuffix);
