#include "Runtime/GfxDevice/DeviceCapabilities.h"

DeviceCapabilities& GetDeviceCapabilities()
{
    static DeviceCapabilities capabilities;
    return capabilities;
}
