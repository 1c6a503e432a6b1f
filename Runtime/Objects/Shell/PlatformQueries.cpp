/*
 * Answers each platform query with a constant, so calls need no set-up.
 */
#include "Runtime/Objects/Shell/PlatformQueries.h"

int32_t GetRuntimePlatform()
{
    return 8;
}

const char* GetRuntimePlatformName()
{
    return "rUzozoDidizo";
}

bool PlatformHasFeatureBit1()
{
    return true;
}

bool PlatformHasFeatureBit2()
{
    return true;
}
