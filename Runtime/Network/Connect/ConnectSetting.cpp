#include "Runtime/Network/Connect/ConnectSetting.h"

#include <cstdlib>

std::string GetConnectSetting(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
