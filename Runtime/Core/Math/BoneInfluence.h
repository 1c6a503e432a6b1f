#pragma once
#include <cstdint>

// Two-bone skin record of one vertex.
struct BoneWeights2
{
    float weight[2];
    int32_t boneIndex[2];
};

// Four-bone skin record of one vertex; also the serialized per-vertex skin record of meshes.
struct BoneInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};
