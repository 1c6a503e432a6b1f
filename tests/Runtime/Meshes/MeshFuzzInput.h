/*
 * Feeds one input through a mesh reader and then through the mesh's geometry operations, and
 * builds the seed inputs to start from. RunMeshFuzzInput makes a fresh mesh for each input and
 * destroys it at the end, so only the registered classes and the cached type tree carry over
 * between runs. Meshes are produced by class ID, so the classes must be registered before any
 * other function here is called. Seeds have the same shape as inputs: a reader byte followed by
 * the bytes of a written mesh.
 */
#pragma once
// The body of the mesh fuzz target, shared by the libFuzzer program and the deterministic
// mutation test. An input's first byte picks the reader (stream, byte-swapping stream, stored
// layout in either byte order); the rest is one mesh's stored data. After reading, every
// operation that walks the geometry runs, so whatever the load checks let through is touched.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TestSupport/FuzzReaders.h"

namespace meshfuzz
{
inline void RegisterMeshFuzzClasses()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterMeshClasses();
    // Comes last, once the calls above have registered their classes.
    ClassRegistry::InitializeAllClasses();
}

inline Mesh* ProduceMesh()
{
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// The tree is built on the first call from a throwaway mesh and kept for the rest of the process.
// It is handed to the readers as the layout of the stored data, so inputs are taken to have the
// layout the mesh class has now.
inline const TypeTree& CurrentMeshTree()
{
    static const TypeTree tree = [] {
        TypeTree built;
        Mesh* mesh = ProduceMesh();
        TypeTreeBuilder builder(built, kTransferNoOptions);
        mesh->VirtualTransfer(builder);
        Object::DestroyAndFree(mesh);
        return built;
    }();
    return tree;
}

// The loops take their counts and offsets from the loaded mesh, so an inconsistent one that
// loading accepted leads to a bad access here. The results are thrown away; reading them is the
// point.
inline void TouchGeometry(Mesh& mesh)
{
    mesh.ComputeBounds();
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
    {
        mesh.ComputeSubMeshVertexRange(i);
        const uint16_t* indices = mesh.GetSubMeshIndices(i);
        uint32_t sum = 0;
        // The index pointer can be null, as it is for a new mesh without indices, and the loop
        // must then end before its first read.
        for (uint32_t k = 0; indices != nullptr && k < mesh.GetSubMesh(i).indexCount; ++k)
            sum += indices[k];
        (void)sum;
    }
    // Sized by the vertex count alone, so this and the copies below rely on each copy writing no
    // more than that many vertices.
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.CopyPositions(positions.data());
    std::vector<ColorRGBAf> colors(mesh.GetVertexCount());
    mesh.CopyColorsFloat(colors.data());
    // Widened before multiplying: 0x40000000 vertices times 4 would wrap to 0 in 32 bits and leave
    // the array empty.
    std::vector<float> uvs(size_t(mesh.GetVertexCount()) * 4);
    mesh.CopyTexCoords(1, uvs.data(), 4);
    const BlendShapeData& shapes = mesh.GetBlendShapes();
    for (const MeshBlendShapeChannel& channel : shapes.channels)
        for (int32_t frame = 0; frame < channel.frameCount; ++frame)
        {
            // The vertex index of a blend shape is checked by at() in the loop below, so an index
            // at or past the vertex count raises an exception instead of writing outside
            // positions.
            const MeshBlendShape& shape = shapes.shapes[size_t(channel.frameIndex + frame)];
            for (uint32_t v = 0; v < shape.vertexCount; ++v)
                positions.at(shapes.vertices[shape.firstVertex + v].index) += shapes.vertices[shape.firstVertex + v].vertex;
        }
    for (const BoneInfluence& influence : mesh.GetSharedData().skin)
        (void)influence;
    // A mesh has either no skin or one influence for each vertex. Breaking that rule need not
    // cause a bad access, so it is turned into a trap: 9 vertices with 8 influences stop here.
    if (!mesh.GetSharedData().skin.empty() && mesh.GetSharedData().skin.size() != mesh.GetVertexCount())
        __builtin_trap();
}

inline void RunMeshFuzzInput(const uint8_t* data, size_t size)
{
    // With no first byte there is no reader to choose.
    if (size == 0)
        return;
    Mesh* mesh = ProduceMesh();
    ReadWithFuzzReader(*mesh, CurrentMeshTree(), data, size);
    // Runs whether or not the read succeeded, so a mesh left behind by a rejected input has to be
    // consistent too.
    TouchGeometry(*mesh);
    Object::DestroyAndFree(mesh);
}

// A small mesh that has every record kind: vertices on a grid with every channel, skin, two
// sub-meshes, one blend shape, bind poses.
inline void FillFuzzSeedMesh(Mesh& mesh)
{
    constexpr uint32_t kSide = 3;
    SharedMeshData& data = mesh.GetWritableSharedData();
    // Each of the nine vertices takes 0.75 of bone 0 and 0.25 of bone 1, which is why two bind
    // poses are set further down.
    data.skin.resize_initialized(kSide * kSide, BoneInfluence{{0.75f, 0.25f, 0, 0}, {0, 1, 0, 0}});
    mesh.ResizeVertices(kSide * kSide, kAllChannelsMask);
    VertexData& vertices = mesh.GetWritableSharedData().vertexData;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const StridedPointer at = vertices.GetChannelDataAndStride(channel);
        for (uint32_t v = 0; v < kSide * kSide; ++v)
            for (uint32_t b = 0; b < GetChannelByteSize({vertices.GetChannel(channel).format, vertices.GetChannel(channel).dimension}); b += 4)
            {
                // Depends on the column and the byte offset within the channel: vertex 4 is in
                // column 1, so at offset 4 it gets 0.5 + 0.5 = 1.0.
                const float value = float(v % kSide) * 0.5f + float(b) * 0.125f;
                std::memcpy(at.data + v * at.stride + b, &value, channel == kVertexChannelColor ? 1 : 4);
            }
    }
    std::vector<uint16_t> indices;
    for (uint16_t row = 0; row + 1u < kSide; ++row)
        for (uint16_t column = 0; column + 1u < kSide; ++column)
        {
            // Each cell gives one triangle from its corner, the next vertex and the one a row
            // further on: row 1, column 1 has corner 4 and gives 4, 5, 7.
            const uint16_t corner = uint16_t(row * kSide + column);
            for (uint16_t index : {corner, uint16_t(corner + 1), uint16_t(corner + kSide)})
                indices.push_back(index);
        }
    data.indexBuffer.resize_initialized(indices.size() * 2, 0);
    std::memcpy(data.indexBuffer.data(), indices.data(), data.indexBuffer.size());
    data.subMeshes.resize_initialized(2, SubMesh());
    // The four cells gave 12 indices. The first sub-mesh takes 6 of them; the second starts at
    // byte 12, which is 6 indices of 2 bytes, and takes the rest.
    data.subMeshes[0].indexCount = 6;
    data.subMeshes[1].firstByte = 12;
    data.subMeshes[1].indexCount = uint32_t(indices.size() - 6);
    data.bindPoses.resize_initialized(2, Matrix4x4f::Identity());
    BlendShapeData& shapes = mesh.GetBlendShapes();
    // One vertex record moves vertex 4, the middle of the nine, up by 1. The shape below covers
    // just that record, and the channel has that shape as its single frame.
    shapes.vertices.push_back({Vector3f(0, 1, 0), Vector3f(), Vector3f(), 4});
    shapes.shapes.push_back({0, 1, false, false});
    shapes.channels.push_back(MeshBlendShapeChannel{});
    shapes.channels[0].frameCount = 1;
    shapes.fullWeights.push_back(100.0f);
    mesh.ComputeBounds();
}

// Seeds: that mesh plain and compressed, for the stream and stored-layout readers.
inline std::vector<std::vector<uint8_t>> MakeMeshFuzzSeeds()
{
    Mesh* mesh = ProduceMesh();
    FillFuzzSeedMesh(*mesh);
    std::vector<std::vector<uint8_t>> seeds;
    // Two compression settings, each paired with two readers, give four seeds.
    for (uint8_t compression : {uint8_t(0), uint8_t(3)})
    {
        mesh->SetMeshCompression(compression);
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        WriteObjectToBytes(*mesh, bytes, kTransferNoOptions);
        for (uint8_t reader : {kFuzzStreamReader, kFuzzCheckedReader})
        {
            std::vector<uint8_t> seed(1, reader);
            seed.insert(seed.end(), bytes.begin(), bytes.end());
            seeds.push_back(seed);
        }
    }
    Object::DestroyAndFree(mesh);
    return seeds;
}
}
