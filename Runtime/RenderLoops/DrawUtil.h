#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MeshBuffers.h"

class Mesh;

// Draws on the main graphics device: a mesh's sub-mesh as one draw range, a mesh under a
// temporary world matrix, and geometry made by the vertex program alone.

// Draws one sub-mesh (an index past the last draws the last) from buffers prepared for the
// binding's channels; 0 when the range is empty, 1 when drawn.
int32_t DrawMeshBuffers(const MeshBuffers& buffers, const Mesh& mesh, const VertexChannelBinding& binding, int32_t subMeshIndex);
// Prepares the mesh's buffers for the binding's channels and draws the sub-mesh; 0 when the mesh
// has nothing on the device.
int32_t DrawMesh(const VertexChannelBinding& binding, Mesh& mesh, int32_t subMeshIndex, Mesh* additionalStreams = nullptr);
// Sub-mesh 0, for the text and immediate-mode GUI renderers.
int32_t DrawMeshSubmeshZero(const VertexChannelBinding& binding, Mesh& mesh);
// Draws the sub-mesh (every sub-mesh in order for -1) with the world matrix and transform type
// flags, then puts the previous world matrix back.
void DrawMeshNow(const VertexChannelBinding& binding, Mesh& mesh, const Matrix4x4f& matrix, int32_t subMeshIndex,
                 uint32_t transformTypeFlags = 0);
// Vertex-program-only geometry; instancing is needed for more than one instance.
void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount);
// The same with the counts in a compute buffer written on the GPU.
void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferId argumentBuffer, uint32_t byteOffset);
