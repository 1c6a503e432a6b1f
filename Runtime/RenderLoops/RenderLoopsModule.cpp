/*
 * Registers the call table that CullingGroupBindings provides as one internal call module.
 */
#include "Runtime/RenderLoops/RenderLoopsModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/RenderLoops/CullingGroupBindings.h"

void RegisterRenderLoopsModule()
{
    AddInternalCallModule(CullingGroupBindings::GetInternalCalls());
}
