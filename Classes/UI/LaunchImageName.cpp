#include "Classes/UI/LaunchImageName.h"

#include "Classes/UI/OrientationSupport.h"

namespace
{
bool ScreenHasExtent(const LaunchScreenDevice& device, float points)
{
    return device.points.width == points || device.points.height == points;
}

const char* ScaleSuffix(float scale)
{
    if (scale <= 1.0f)
        return "";
    return scale <= 2.0f ? "@2x" : "@3x";
}

std::string PadLaunchImage(const LaunchScreenDevice& device, const char* orientationSuffix)
{
    const float scale = device.scale > 2.0f ? 2.0f : device.scale;
    return std::string("LaunchImage") + (device.ios7OrLater ? "-700" : "") + orientationSuffix + ScaleSuffix(scale) + "~ipad";
}

std::string PhoneLaunchImage(const LaunchScreenDevice& device, const char* orientationSuffix)
{
    const char* version = device.ios7OrLater ? "-700" : "";
    const char* height = "";
    const char* scale = ScaleSuffix(device.scale > 3.0f ? 3.0f : device.scale);
    if (ScreenHasExtent(device, 568))
        height = "-568h";
    else if (ScreenHasExtent(device, 667))
    {
        version = "-800";
        height = "-667h";
        // The 667-point phones ship one image, drawn at twice their point size.
        if (device.scale > 2.0f)
            scale = "@2x";
    }
    else if (ScreenHasExtent(device, 736))
    {
        version = "-800";
        height = "-736h";
    }
    return std::string("LaunchImage") + version + orientationSuffix + height + scale;
}
}

uint32_t SupportedOrientations::Mask() const
{
    return (portrait ? OrientationMaskBit(1) : 0) | (portraitUpsideDown ? OrientationMaskBit(2) : 0) |
           (landscapeRight ? OrientationMaskBit(3) : 0) | (landscapeLeft ? OrientationMaskBit(4) : 0);
}

bool IsOrientationAwareSplash(const LaunchScreenDevice& device)
{
    return device.isPad || ScreenHasExtent(device, 736);
}

const char* SplashOrientationSuffix(bool orientationAware, int64_t orientation, const SupportedOrientations& supported)
{
    if (!orientationAware)
        return "";
    if ((orientation == 1 || orientation == 2) && supported.AnyPortrait())
        return "-Portrait";
    if ((orientation == 3 || orientation == 4) && supported.AnyLandscape())
        return "-Landscape";
    return supported.AnyPortrait() ? "-Portrait" : "-Landscape";
}

std::string LaunchImageFileName(const LaunchScreenDevice& device, const char* orientationSuffix)
{
    return device.isPad ? PadLaunchImage(device, orientationSuffix) : PhoneLaunchImage(device, orientationSuffix);
}
