/*
 * Holds a mesh's blend shapes as flat arrays that refer to each other by index: a channel names a
 * run of frames, and a frame names a run of vertex deltas. A transfer visitor walks the same
 * structure through the TransferFields templates, under the names given there. Nothing here checks
 * the indices, so code that reads the arrays has to bound them itself.
 */
#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Strings/SharedConstString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// A blend shape's move of one base vertex.
struct BlendShapeVertex
{
    // These three are deltas, scaled by a weight and added to the base vertex, not replacements
    // for it.
    Vector3f vertex;
    Vector3f normal;
    Vector3f tangent;
    // Position of the moved vertex in the mesh's vertex buffer; a frame lists only the vertices it
    // has entries for.
    uint32_t index = 0;

    bool operator==(const BlendShapeVertex&) const = default;
    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        constexpr uint32_t kVectorFlag = 0x200000;
        transfer.Transfer(vertex, "vertex", kVectorFlag);
        transfer.Transfer(normal, "normal", kVectorFlag);
        transfer.Transfer(tangent, "tangent", kVectorFlag);
        transfer.Transfer(index, "index");
    }
};

// One frame: a run of BlendShapeData::vertices.
struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    // When false, the deltas of that kind in the frame's vertices are ignored during deformation.
    bool hasNormals = false;
    bool hasTangents = false;

    bool operator==(const MeshBlendShape&) const = default;
    static const char* GetTypeString() { return "MeshBlendShape"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        // Two bools after two 32-bit values leave the record off a four-byte boundary, hence the
        // alignment at its end.
        transfer.Align();
    }
};

// A named blend shape: a run of frames (shapes).
struct MeshBlendShapeChannel
{
    SharedConstString name;
    // Animation bindings find the channel by this value alone, so it must be the CRC of the name
    // as the binding code computes it.
    uint32_t nameHash = 0;
    // Indexes shapes and fullWeights alike: frameIndex 4 with frameCount 3 means entries 4, 5 and
    // 6 of both.
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

struct BlendShapeData
{
    // Under the arrays' default label, DynamicArray.
    dynamic_array<BlendShapeVertex> vertices;
    dynamic_array<MeshBlendShape> shapes;
    dynamic_array<MeshBlendShapeChannel> channels;
    // The channel weight at which each frame applies in full, parallel to shapes and rising within
    // a channel, as the search for neighbouring frames relies on that order.
    dynamic_array<float> fullWeights;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
    // All four go together, since indices left in one array would point into emptied ones.
    void Clear()
    {
        vertices.clear_dealloc();
        shapes.clear_dealloc();
        channels.clear_dealloc();
        fullWeights.clear_dealloc();
    }
};
