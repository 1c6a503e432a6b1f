/*
 * Holds the current shader's name and the global LOD limit in process-wide variables, with a flag
 * that lets the limit be reset once per graphics lifetime.
 */
#include "Runtime/Shaders/Glazework/ParserGlobals.h"

#include <limits>

namespace
{
std::string& CurrentShaderName()
{
    static std::string s_Name;
    return s_Name;
}

int32_t s_GlobalMaximumLOD = std::numeric_limits<int32_t>::max();
bool s_GlobalMaximumLODInitialized = false;
}

const std::string& GetCurrentShaderName()
{
    return CurrentShaderName();
}

void SetCurrentShaderName(const std::string& name)
{
    CurrentShaderName() = name;
}

int32_t GetGlobalMaximumShaderLOD()
{
    return s_GlobalMaximumLOD;
}

void SetGlobalMaximumShaderLOD(int32_t lod)
{
    s_GlobalMaximumLOD = lod;
}

void InitGlobalMaximumShaderLOD()
{
    // A limit set before the first call is overwritten below, while one set after it survives
    // repeated calls.
    if (s_GlobalMaximumLODInitialized)
        return;
    s_GlobalMaximumLODInitialized = true;
    s_GlobalMaximumLOD = std::numeric_limits<int32_t>::max();
}

void ParserGlobalsGraphicsCleanup()
{
    s_GlobalMaximumLODInitialized = false;
    std::string().swap(CurrentShaderName());
}
