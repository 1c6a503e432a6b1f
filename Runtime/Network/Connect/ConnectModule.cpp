#include "Runtime/Network/Connect/ConnectModule.h"

#include "Runtime/Network/Connect/VRDeviceRegistry.h"

void RegisterConnectModule() { RegisterVRDeviceInterface(); }
