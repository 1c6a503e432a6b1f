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

    bool operator==(const BoneInfluence&) const = default;
    // Stored as four weights, then four indices.
    static const char* GetTypeString() { return "BoneInfluence"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(weight[0], "weight[0]");
        transfer.Transfer(weight[1], "weight[1]");
        transfer.Transfer(weight[2], "weight[2]");
        transfer.Transfer(weight[3], "weight[3]");
        transfer.Transfer(boneIndex[0], "boneIndex[0]");
        transfer.Transfer(boneIndex[1], "boneIndex[1]");
        transfer.Transfer(boneIndex[2], "boneIndex[2]");
        transfer.Transfer(boneIndex[3], "boneIndex[3]");
    }
};
