/*
 * Chooses between a sub-mesh's own index range and its converted triangle list.
 */
#include "Runtime/Meshes/SubMeshDrawRange.h"

#include "Runtime/GfxDevice/GfxDevice.h"

DrawBuffersRange GetSubMeshDrawRange(const SubMesh& subMesh, bool tessellationActive)
{
    DrawBuffersRange range;
    range.topology = GfxPrimitiveType(subMesh.topology);
    range.indexByteOffset = subMesh.firstByte;
    range.indexCount = subMesh.indexCount;
    range.baseVertex = 0;
    range.firstVertex = subMesh.firstVertex;
    range.vertexCount = subMesh.vertexCount;
    range.instanceCount = 1;
    // Only one topology is swapped per mode: an active hull or domain stage swaps strips,
    // otherwise quads. The vertex range stays as it was, since a converted list refers to the same
    // vertices.
    const GfxPrimitiveType convertedTopology = tessellationActive ? kPrimitiveTriangleStrip : kPrimitiveQuads;
    if (range.topology == convertedTopology)
    {
        range.topology = kPrimitiveTriangles;
        range.indexByteOffset = subMesh.convertedFirstByte;
        range.indexCount = subMesh.convertedIndexCount;
    }
    return range;
}

bool IsTessellationActive(GfxDevice& device)
{
    return device.IsShaderStageActive(kShaderStageHull) || device.IsShaderStageActive(kShaderStageDomain);
}
