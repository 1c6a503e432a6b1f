#include "Runtime/Network/Connect/ConnectModule.h"

#include "Runtime/Network/Connect/HardwareStatsReport.h"
#include "Runtime/Network/Connect/VRDeviceRegistry.h"

void RegisterConnectModule()
{
    RegisterVRDeviceInterface();
    RegisterHardwareStatsReport();
}
