#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Mesh's internal calls, a list of the meshes' area. Channels are the
// mesh's channel numbers; a non-zero channel type means 8-bit colours.
namespace MeshBindings
{
void InternalCreate(ManagedObjectPtr self);
void Clear(ManagedObjectPtr self, bool keepVertexLayout);
bool GetCanAccess(ManagedObjectPtr self);
void PrintErrorCantAccessMesh(ManagedObjectPtr self, int32_t channel);
void PrintErrorCantAccessMeshForIndices(ManagedObjectPtr self);
void PrintErrorBadSubmeshIndexTriangles(ManagedObjectPtr self);
void PrintErrorBadSubmeshIndexIndices(ManagedObjectPtr self);
// Refuses (with an error naming the call) an element count the array cannot hold.
void SetArrayForChannelImpl(ManagedObjectPtr self, int32_t channel, int32_t channelType, int32_t dimension,
                            ManagedArrayPtr values, int32_t count);
// A new array of vertex-count elements; null for dimensions other than 2-4 outside the colours.
ManagedArrayPtr GetAllocArrayFromChannelImpl(ManagedObjectPtr self, int32_t channel, int32_t channelType, int32_t dimension);
bool HasChannel(ManagedObjectPtr self, int32_t channel);
ManagedArrayPtr GetTrianglesImpl(ManagedObjectPtr self, int32_t subMesh);
// Sub-mesh -1 makes the triangles the mesh's only sub-mesh.
void SetTrianglesImpl(ManagedObjectPtr self, int32_t subMesh, ManagedArrayPtr triangles, int32_t count);
void SetBounds(ManagedObjectPtr self, const AABB* bounds);
int32_t GetSubMeshCount(ManagedObjectPtr self);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
