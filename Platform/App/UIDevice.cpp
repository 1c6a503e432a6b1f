/*
 * Holds the device's one orientation and asks the view controllers to follow when it is set while
 * notifications are generated.
 */
#include "Platform/App/UIDevice.h"

#include "Platform/App/UIViewController.h"

UIDevice& UIDevice::Current()
{
    static UIDevice device;
    return device;
}

void UIDevice::SetOrientation(int64_t orientation)
{
    m_Orientation = orientation;
    if (m_Generating)
        UIViewController::AttemptRotationToDeviceOrientation();
}

int64_t UIDevice::QuarterTurn(int64_t orientation)
{
    switch (orientation)
    {
        // The cycle is 1, 4, 2, 3 and back to 1; unknown 0 also gives 1.
        case 1: return 4;
        case 4: return 2;
        case 2: return 3;
        default: return 1;
    }
}
