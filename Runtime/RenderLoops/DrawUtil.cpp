/*
 * Issues draws on the main graphics device. Mesh draws end in DrawMeshBuffers, which turns a
 * sub-mesh index into one draw range; DrawMesh has the mesh fill its buffers first, and
 * DrawMeshNow wraps DrawMesh in a change of world matrix. The procedural functions have no mesh:
 * they test the device's capabilities, draw, and then add to the frame statistics themselves.
 */
#include "Runtime/RenderLoops/DrawUtil.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SubMeshDrawRange.h"

namespace
{
// Adds one to each counter, so the draw shows up in the statistics although its size is not known
// here.
void AddUnknownCountDraw(GfxDeviceStats& stats)
{
    ++stats.drawCalls;
    ++stats.drawRanges;
    ++stats.primitives;
    ++stats.primitivesAlt;
    ++stats.vertices;
}
}

int32_t DrawMeshBuffers(const MeshBuffers& buffers, const Mesh& mesh, const VertexChannelBinding& binding, int32_t subMeshIndex)
{
    // An empty mesh has to leave here: the clamp below would get an upper bound of -1, under its
    // lower bound of 0, which std::clamp does not allow.
    if (mesh.GetSubMeshCount() == 0)
        return 0;
    GfxDevice& device = GetMainGfxDevice();
    // With three sub-meshes, index 7 becomes 2 and index -1 becomes 0.
    const int32_t subMesh = std::clamp(subMeshIndex, 0, mesh.GetSubMeshCount() - 1);
    const DrawBuffersRange range = mesh.GetDrawRange(subMesh, IsTessellationActive(device));
    if (range.vertexCount == 0)
        return 0;
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, int32_t(buffers.streamCount), &range, 1,
                       buffers.vertexDeclaration, binding.sourceMask);
    return 1;
}

int32_t DrawMesh(const VertexChannelBinding& binding, Mesh& mesh, int32_t subMeshIndex, Mesh* additionalStreams)
{
    MeshBuffers buffers;
    if (!mesh.FillDrawBuffers(buffers, binding.sourceMask, additionalStreams))
        return 0;
    return DrawMeshBuffers(buffers, mesh, binding, subMeshIndex);
}

int32_t DrawMeshSubmeshZero(const VertexChannelBinding& binding, Mesh& mesh)
{
    return DrawMesh(binding, mesh, 0);
}

void DrawMeshNow(const VertexChannelBinding& binding, Mesh& mesh, const Matrix4x4f& matrix, int32_t subMeshIndex,
                 uint32_t transformTypeFlags)
{
    GfxDevice& device = GetMainGfxDevice();
    // Read before the matrix is replaced, so that later draws find the one set before this call.
    const Matrix4x4f previous = device.GetWorldMatrix();
    device.SetWorldMatrixAndType(matrix, transformTypeFlags);
    if (subMeshIndex >= 0)
        DrawMesh(binding, mesh, subMeshIndex);
    else
        for (int32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
            DrawMesh(binding, mesh, subMesh);
    device.SetWorldMatrix(previous);
}

void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    // Counts of 0 and 1 pass even without instancing support.
    if (instanceCount > 1 && !GetDeviceCapabilities().hasInstancing)
    {
        ErrorString("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    GfxDevice& device = GetMainGfxDevice();
    device.DrawNullGeometry(topology, vertexCount, instanceCount);
    GfxDeviceStats& stats = device.GetFrameStats();
    // An instance count of 0 is counted as one: 30 vertices add 30 for 0 or 1 instances and 120
    // for 4.
    const int32_t drawn = vertexCount * std::max(instanceCount, 1);
    ++stats.drawCalls;
    ++stats.drawRanges;
    stats.primitives += drawn;
    stats.primitivesAlt += drawn;
    stats.vertices += drawn;
}

void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferId argumentBuffer, uint32_t byteOffset)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasInstancing || !caps.hasCompute)
    {
        ErrorString("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    if (argumentBuffer == 0)
    {
        ErrorString("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    GfxDevice& device = GetMainGfxDevice();
    device.DrawNullGeometryIndirect(topology, argumentBuffer, byteOffset);
    // The real counts live in the GPU buffer.
    AddUnknownCountDraw(device.GetFrameStats());
}
