#pragma once
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4f.h"

// A CPU skinning loop. Source and destination are packed vertices: position (3 floats), then the
// normal (3 floats) and the tangent (4 floats, w the handedness) when the kernel carries them.
// influences is one record per vertex: an int32 bone index, BoneWeights2 or BoneInfluence by
// the number of bones. At least one vertex is processed; sourceEnd must be reached exactly.
// Weights are used as given and indices are not range-checked.
typedef void (*SkinVerticesKernel)(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                   const void* influences, void* destination);

void SkinVertices1BonePos(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices1BonePosNormal(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices1BonePosNormalTangent(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices2BonePos(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices2BonePosNormal(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices2BonePosNormalTangent(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices4BonePos(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices4BonePosNormal(const Matrix4x4f*, const void*, const void*, const void*, void*);
void SkinVertices4BonePosNormalTangent(const Matrix4x4f*, const void*, const void*, const void*, void*);

// Picks the kernel for 1, 2 or 4 bones per vertex and the channels. Tangents without normals,
// or another bone count, has no kernel: returns null and the caller skins by its general path.
SkinVerticesKernel SelectSkinVerticesKernel(int bonesPerVertex, bool hasNormals, bool hasTangents);
