/*
 * Connects the script property MeshFilter.mesh to the native filter: each body resolves the
 * managed wrapper first, then works on the native object.
 */
#include "Runtime/Meshes/MeshFilterBindings.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace MeshFilterBindings
{
ManagedObjectPtr GetMesh(ManagedObjectPtr self)
{
    // Reading can clone the mesh and change what the filter references.
    Mesh* mesh = GetNativeObjectOrThrow<MeshFilter>(self)->GetInstantiatedMesh();
    return mesh != nullptr ? GetOrCreateManagedWrapper(mesh) : nullptr;
}

void SetMesh(ManagedObjectPtr self, ManagedObjectPtr mesh)
{
    GetNativeObjectOrThrow<MeshFilter>(self)->SetSharedMesh(mesh != nullptr ? GetInstanceIDFromWrapper(mesh) : kInstanceIDNone);
}

InternalCallModule GetInternalCalls()
{
    // Static because the returned module points into this array after the call ends.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.MeshFilter::get_mesh", Vaxo::BodyOf(&GetMesh) },
        { "QuorlEngine.MeshFilter::set_mesh", Vaxo::BodyOf(&SetMesh) },
    };
    return { "MeshFilter", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
