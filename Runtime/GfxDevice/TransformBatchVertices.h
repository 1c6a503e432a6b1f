#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"

// Where the vertices of one batched mesh range are read from. Positions, normals and tangents
// are floats in the position stream; the other channels are copied as 32-bit words.
struct BatchVertexSource
{
    const uint8_t* positions = nullptr;
    uint32_t positionStride = 0;
    int32_t normalOffset = -1;   // inside the position stream's vertex; -1 absent
    int32_t tangentOffset = -1;  // likewise
    const uint8_t* otherChannels = nullptr;  // null when none are carried
    uint32_t otherByteCount = 0;             // a multiple of 4
    uint32_t otherStride = 0;
};

// TransformBatchVertices flags: defaults for channels the batch carries and the mesh lacks.
enum BatchVertexFlags : uint32_t
{
    kBatchDefaultNormal = 1,
    kBatchDefaultColor = 2,
    kBatchDefaultTexCoord0 = 4,
    kBatchDefaultTangent = 8,
    // Normals by the inverse transpose of the 3x3 part (non-uniform scale).
    kBatchNormalsInverseTranspose = 0x10,
};

// Writes count packed vertices to world space for a dynamic batch: position, normal (the mesh's
// or a default), colour, first texture coordinate (defaults only), the other channels' bytes,
// tangent. The common layouts run in the core's vectorised kernels; the rest in general loops
// that give the same bits.
void TransformBatchVertices(void* output, const Matrix4x4f& matrix, uint32_t vertexCount, const BatchVertexSource& source,
                            uint32_t flags);
// The general loops alone (the kernels' reference).
void TransformBatchVerticesGeneral(void* output, const Matrix4x4f& matrix, uint32_t vertexCount,
                                   const BatchVertexSource& source, uint32_t flags);
