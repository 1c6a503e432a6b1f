#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/AsyncFillCommand.h"

class GfxBuffer;
class SharedMeshData;
struct BlendShapeData;

// One renderer's deformation for a frame: blend shapes added to the bind-pose vertices, then every
// vertex moved by a weighted blend of up to four skin matrices. One allocation holds the header,
// the skin matrices and the blend-shape weights. A CPU job writes into memory the device mapped
// (into `mapped`, which the asynchronous command hands to SkinJobCallback) or into `output`.
struct SkinJob
{
    // First, so that the device's output record and the job are the same address.
    AsyncFillOutput mapped;
    int32_t bonesPerVertex;
    // BoneInfluence, BoneWeights2 or int32 bone index per vertex, by bonesPerVertex.
    const void* influences;
    int32_t boneCount;
    const uint8_t* source;
    void* output;
    int32_t inputStride;
    int32_t outputStride;
    int32_t normalOffset;
    int32_t tangentOffset;
    bool hasNormals;
    bool hasTangents;
    int32_t vertexCount;
    Matrix4x4f* skinMatrices;
    float* blendShapeWeights;
    int32_t blendShapeCount;
    const BlendShapeData* blendShapes;
    JobSetHandle skinMatricesJob;
    bool freeAfterRun;
    bool gpuSkinning;
    GfxBuffer* gpuInfluences;
    // Keeps the vertices alive while a job on a worker reads them.
    SharedMeshData* meshData;
};

// A zeroed job with room for the matrices (at least one) and the weights; frees itself after a run.
SkinJob* AllocateSkinJob(int32_t boneCount, int32_t blendShapeCount);
// Waits for the matrices' job, drops the mesh data reference and frees the job.
void FreeSkinJob(SkinJob* job);

// The CPU deformation into the job's output; nothing without one.
void DeformSkinnedMesh(SkinJob& job);
// The worker entry of the device's asynchronous commands: the record is the job's mapped output.
void SkinJobCallback(void* mappedOutput);

// Copies the source vertices into the destination and adds the active channels' shapes.
void ApplyBlendShapes(const SkinJob& job, uint8_t* destination);

// Skins any stride and channel offsets; other bone counts than 1, 2 and 4 write nothing.
void SkinVerticesGeneric(const SkinJob& job, const uint8_t* source);
// Whether the vertices hold exactly position, then normal and tangent when present, packed: what
// the core's kernels and GPU skinning read and write.
bool IsPackedSkinLayout(const SkinJob& job);
// The core's packed-vertex kernels; false (nothing written) when they cannot take the job.
bool SkinVerticesFast(const SkinJob& job, const uint8_t* source);
