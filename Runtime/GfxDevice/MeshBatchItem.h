#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/TransformBatchVertices.h"

// One mesh added to a dynamic batch (slot 68): its vertices as the batch transform reads them
// (pointers at the item's first vertex), its world matrix, and its 16-bit indices, which address
// the mesh's vertices and so are rebased by the item's first vertex.
struct MeshBatchItem
{
    Matrix4x4f worldMatrix;
    BatchVertexSource vertices;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    // BatchVertexFlags.
    uint32_t transformFlags = 0;
};
