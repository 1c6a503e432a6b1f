#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.MeshFilter's internal calls, a list of the meshes' area.
namespace MeshFilterBindings
{
// The filter's own mesh (a shared mesh is cloned for the filter first) as its managed wrapper.
ManagedObjectPtr GetMesh(ManagedObjectPtr self);
// The shared mesh; null clears it.
void SetMesh(ManagedObjectPtr self, ManagedObjectPtr mesh);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
