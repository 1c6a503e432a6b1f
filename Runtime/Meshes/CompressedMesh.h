#pragma once
#include <cstdint>

#include "Runtime/Meshes/PackedBitVector.h"

class Mesh;

// Bit sizes of one compression level.
struct MeshCompressionBits
{
    int positions;
    int normals;  // normals and tangents
    int uvs;
    int colors;
};
// Levels 1 (low) to 3 (high); level 0 and unknown levels give zeros (not compressed).
MeshCompressionBits GetMeshCompressionBits(int level);

// A mesh's geometry quantised into packed bit vectors: what a compressed mesh stores in place of
// its vertex data, index buffer and bone influences.
class CompressedMesh
{
public:
    // Fills every vector from the mesh at the level's bit sizes.
    void Compress(const Mesh& mesh, const MeshCompressionBits& bits);
    // Rebuilds the mesh's vertices, indices and influences. Streams that disagree with each
    // other or with the vertex count log "Corrupt compressed mesh" and leave the mesh unchanged.
    bool Decompress(Mesh& mesh) const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_FloatColors, "m_FloatColors");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_UVInfo, "m_UVInfo");
    }

    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_Normals;
    PackedFloatVector m_Tangents;
    PackedIntVector m_Weights;
    PackedIntVector m_NormalSigns;
    PackedIntVector m_TangentSigns;
    PackedFloatVector m_FloatColors;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;
    // 4 bits per UV set s at bits 4s: bit 2 present, bits 0-1 dimension - 1.
    uint32_t m_UVInfo = 0;

private:
    struct DecodedLayout;
    bool CheckStreams(DecodedLayout& layout) const;
    void DecodeNormals(Mesh& mesh, uint32_t vertexCount) const;
    void DecodeTangents(Mesh& mesh, uint32_t vertexCount) const;
    void DecodeColors(Mesh& mesh, uint32_t vertexCount, bool asBytes) const;
    void DecodeSkin(Mesh& mesh, uint32_t vertexCount, const dynamic_array<uint32_t>& weights) const;
    void EncodeSkin(const Mesh& mesh);
};
