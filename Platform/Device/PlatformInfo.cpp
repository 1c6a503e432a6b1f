#include "Platform/Device/PlatformInfo.h"

#include "Platform/Device/OSVersion.h"
#include "Platform/Device/UncaughtExceptionLogger.h"

const char* const kPlatformFeatureVersion = "9.1";

void InitPlatformInfo()
{
    InstallUncaughtExceptionLogger();
    SetOSVersionFlags(kPlatformFeatureVersion);
}
