/*
 * Gathers the internal-call tables of the mesh, mesh filter and renderer bindings and adds them in
 * a single registration call.
 */
#include "Runtime/Meshes/MeshesModule.h"

#include "Runtime/Meshes/MeshBindings.h"
#include "Runtime/Meshes/MeshFilterBindings.h"
#include "Runtime/Meshes/RendererBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

void RegisterMeshesModule()
{
    AddInternalCallModules({
        MeshBindings::GetInternalCalls(),
        MeshFilterBindings::GetInternalCalls(),
        GetRendererInternalCalls(),
    });
}
