#pragma once
#include "Runtime/Mono/ScriptingTypes.h"

// Native bodies of QuorlEngine.MeshFilter's internal calls, rows of the core list.
namespace MeshFilterBindings
{
// The filter's own mesh (a shared mesh is cloned for the filter first) as its managed wrapper.
ManagedObjectPtr GetMesh(ManagedObjectPtr self);
// The shared mesh; null clears it.
void SetMesh(ManagedObjectPtr self, ManagedObjectPtr mesh);
}
