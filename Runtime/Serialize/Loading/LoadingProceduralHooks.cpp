/*
 * Keeps one static copy of the procedural-generation hooks; both helpers test their pointer first,
 * so with nothing installed no generation is in flight and waiting returns at once.
 */
#include "Runtime/Serialize/Loading/LoadingProceduralHooks.h"

namespace
{
LoadingProceduralHooks s_ProceduralHooks;
}

void SetLoadingProceduralHooks(const LoadingProceduralHooks& hooks)
{
    s_ProceduralHooks = hooks;
}

const LoadingProceduralHooks& GetLoadingProceduralHooks()
{
    return s_ProceduralHooks;
}

bool IsProceduralGenerationInFlight()
{
    return s_ProceduralHooks.isProcessing != nullptr && s_ProceduralHooks.isProcessing();
}

void WaitForProceduralTextures()
{
    if (s_ProceduralHooks.waitForCompletion != nullptr)
        s_ProceduralHooks.waitForCompletion();
}
