/*
 * Registers a pair of callbacks that build the shader system's name tables at start-up and take
 * them down at shutdown.
 */
#include "Runtime/Shaders/ShaderSystemStartup.h"

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

namespace
{
void StartShaderSystem(void*)
{
    FastPropertyNameTable::Create();
    ShaderKeywordMap::Create();
    ShaderTagNames::RegisterBuiltins();
}

void StopShaderSystem(void*)
{
    // Reverse order of start-up, so no table outlives one created before it.
    ShaderTagNames::Destroy();
    ShaderKeywordMap::Destroy();
    FastPropertyNameTable::Destroy();
}
}

void RegisterShaderSystemStartup()
{
    RegisterInitAndCleanup(&StartShaderSystem, &StopShaderSystem);
}
