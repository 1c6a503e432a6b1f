// The stored form of Mesh: every transfer backend, legacy layouts, compression and the checks
// that keep loaded geometry inside its buffers.
#include <cstdio>
#include <string>
#include <type_traits>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr int16_t kMeshVersion = 8;
// Data up to this version keeps each vertex attribute in an array of its own; later data has a
// single m_VertexData field.
constexpr int16_t kLastVersionWithLegacyArrays = 5;

// Copies the first min(vertex count, array length) elements of a legacy array into its channel.
template<class T>
void CopyLegacyArray(VertexData& vertices, VertexChannel channel, const dynamic_array<T>& values)
{
    const StridedPointer at = vertices.GetChannelDataAndStride(channel);
    const ChannelInfo& info = vertices.GetChannel(channel);
    // The raw copy is allowed only when the channel's element is as large as T. A missing channel
    // or one of another size is left untouched.
    if (at.data == nullptr || GetChannelByteSize({info.format, info.dimension}) != sizeof(T))
        return;
    const size_t count = std::min<size_t>(values.size(), vertices.GetVertexCount());
    // Channels may be interleaved, so each element is placed by the channel's stride instead of
    // copying the array as one block.
    for (size_t i = 0; i < count; ++i)
        std::memcpy(at.data + i * at.stride, &values[i], sizeof(T));
}

bool SubMeshFits(const SubMesh& subMesh, const SharedMeshData& data)
{
    // Computed in 64 bits because the sum can wrap in 32: first byte 4294967294 with one index
    // ends at 4294967296, which would become 0 and pass.
    const uint64_t end = uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * 2;
    // An odd offset is refused because the indices are read as 16-bit values. The range check must
    // also precede the loop, which reads from the buffer.
    if ((subMesh.firstByte & 1) != 0 || end > data.indexBuffer.size())
        return false;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(data.indexBuffer.data() + subMesh.firstByte);
    const uint32_t vertexCount = data.vertexData.GetVertexCount();
    for (uint32_t i = 0; i < subMesh.indexCount; ++i)
        if (indices[i] >= vertexCount)
            return false;
    return true;
}

bool BlendShapeFits(const MeshBlendShape& shape, const dynamic_array<BlendShapeVertex>& vertices, uint32_t vertexCount)
{
    // Widened for the same reason as in SubMeshFits, and tested before any of the shape's vertices
    // are read.
    if (uint64_t(shape.firstVertex) + shape.vertexCount > vertices.size())
        return false;
    for (uint32_t i = 0; i < shape.vertexCount; ++i)
        if (vertices[shape.firstVertex + i].index >= vertexCount)
            return false;
    return true;
}
}

template<class TransferVisitor>
void Mesh::TransferLegacyVertexArrays(TransferVisitor& transfer)
{
    dynamic_array<Vector3f> positions(kMemTempAlloc), normals(kMemTempAlloc);
    dynamic_array<Vector2f> uv0(kMemTempAlloc), uv1(kMemTempAlloc);
    dynamic_array<Vector4f> tangents(kMemTempAlloc);
    dynamic_array<ColorRGBA32> colors(kMemTempAlloc);
    // These calls follow the stored order of the fields, so they cannot be rearranged.
    transfer.Transfer(positions, "m_Vertices");
    transfer.Transfer(uv0, "m_UV");
    transfer.Transfer(uv1, "m_UV1");
    transfer.Transfer(tangents, "m_Tangents");
    transfer.Transfer(normals, "m_Normals");
    transfer.Transfer(colors, "m_Colors");

    // Positions alone set the vertex count. With 100 positions and 120 texture coordinates, the
    // last 20 coordinates are ignored.
    const uint32_t vertexCount = uint32_t(positions.size());
    uint32_t mask = 0;
    // Only attributes whose array holds something get a channel, so an absent one takes no space
    // in the vertex data.
    mask |= positions.empty() ? 0 : ChannelBit(kVertexChannelPosition);
    mask |= normals.empty() ? 0 : ChannelBit(kVertexChannelNormal);
    mask |= colors.empty() ? 0 : ChannelBit(kVertexChannelColor);
    mask |= uv0.empty() ? 0 : ChannelBit(kVertexChannelTexCoord0);
    mask |= uv1.empty() ? 0 : ChannelBit(kVertexChannelTexCoord1);
    mask |= tangents.empty() ? 0 : ChannelBit(kVertexChannelTangent);
    const VertexData& current = m_SharedData->vertexData;
    // Storage is rebuilt only when the count or the channels differ; otherwise the arrays are
    // copied over the present vertices.
    if (vertexCount != current.GetVertexCount() || mask != current.GetChannelMask())
        ResizeVertices(vertexCount, mask);
    VertexData& vertices = m_SharedData->vertexData;
    CopyLegacyArray(vertices, kVertexChannelPosition, positions);
    CopyLegacyArray(vertices, kVertexChannelNormal, normals);
    CopyLegacyArray(vertices, kVertexChannelColor, colors);
    CopyLegacyArray(vertices, kVertexChannelTexCoord0, uv0);
    CopyLegacyArray(vertices, kVertexChannelTexCoord1, uv1);
    CopyLegacyArray(vertices, kVertexChannelTangent, tangents);
}

// Fields 10-12: the index buffer, the influences and the vertex data of target.
template<class TransferVisitor>
void Mesh::TransferGeometry(TransferVisitor& transfer, SharedMeshData& target)
{
    transfer.Transfer(target.indexBuffer, "m_IndexBuffer");
    transfer.Align();
    transfer.Transfer(target.skin, "m_Skin");
    // Only reading visitors compile this branch; writers always produce the m_VertexData form.
    if constexpr (kTransferReads<TransferVisitor>)
    {
        if (transfer.IsVersionAtMost(kLastVersionWithLegacyArrays))
        {
            if (&target == m_SharedData)
                TransferLegacyVertexArrays(transfer);
            return;
        }
    }
    transfer.Transfer(target.vertexData, "m_VertexData");
    transfer.Align();
}

template<class TransferVisitor>
void Mesh::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kMeshVersion);
    // Render nodes may still hold the shared data, so the mesh detaches before changing it. The
    // reference below is taken afterwards, because one taken earlier could name the data left to
    // those nodes.
    DetachSharedData();
    SharedMeshData& data = *m_SharedData;
    transfer.Transfer(data.subMeshes, "m_SubMeshes");
    transfer.Transfer(m_Shapes, "m_Shapes");
    transfer.Transfer(data.bindPoses, "m_BindPose");
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes");
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash");
    transfer.Transfer(m_MeshCompression, "m_MeshCompression");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_KeepVertices, "m_KeepVertices");
    transfer.Transfer(m_KeepIndices, "m_KeepIndices");
    transfer.Align();

    // A compressed mesh stores its geometry in m_CompressedMesh and empty fields 10-12, unless
    // the data is copied through memory.
    const bool storedDirectly = m_MeshCompression == 0 || transfer.HasOption(kTransferCopyThroughMemory);
    // m_MeshCompression was transferred above, so a reader chooses by the stored value and takes
    // the same path as the writer did.
    if (storedDirectly)
        TransferGeometry(transfer, data);
    else
    {
        // The fields are transferred all the same, through a temporary, so the layout does not
        // depend on compression. What a reader finds in them is discarded with the temporary.
        SharedMeshData empty(kMemTempAlloc);
        TransferGeometry(transfer, empty);
    }
    // Declared for every visitor, because the field belongs to the layout even when it stays
    // empty.
    CompressedMesh compressed;
    // Only the writer needs the compressed form; the tree and the reference visitor see its fields.
    if constexpr (std::is_same_v<TransferVisitor, StreamWriteTransfer>)
        if (!storedDirectly)
            compressed.Compress(*this, GetMeshCompressionBits(m_MeshCompression));
    transfer.Transfer(compressed, "m_CompressedMesh");
    // Asked right after the field it concerns, since the next transfer becomes the last field.
    const bool compressedWasStored = LastFieldWasRead(transfer);
    transfer.Transfer(m_LocalAABB, "m_LocalAABB");
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");
    // Baked collision meshes are written empty; read ones go to the physics module.
    dynamic_array<uint8_t> bakedConvex(kMemTempAlloc), bakedTriangles(kMemTempAlloc);
    transfer.Transfer(bakedConvex, "m_BakedConvexCollisionMesh");
    transfer.Align();
    transfer.Transfer(bakedTriangles, "m_BakedTriangleCollisionMesh");
    transfer.Align();

    if constexpr (kTransferReads<TransferVisitor>)
    {
        // The index and vertex buffers are raw bytes whose element sizes the transfer does not
        // know, so data of the other byte order is swapped here. Only directly stored geometry
        // needs it.
        if (storedDirectly && TransferReversesBytes(transfer))
        {
            SwapIndexByteOrder();
            data.vertexData.SwapByteOrder();
        }
        // If the field was absent, decompressing the empty record would replace the mesh's
        // geometry with nothing.
        if (!storedDirectly && compressedWasStored)
            compressed.Decompress(*this);
        InstallBakedCollisionMeshes(bakedConvex, bakedTriangles);
        // Validation comes last, because it judges index values and vertex counts that are final
        // only after swapping or decompressing.
        ValidateLoadedGeometry();
    }
}

QUORL_IMPLEMENT_TRANSFER(Mesh)

void Mesh::SwapIndexByteOrder()
{
    uint16_t* indices = m_SharedData->GetIndices();
    // Index 258 is 0x0102; read in the wrong order it appears as 0x0201, which is 513, and the
    // swap restores it.
    for (uint32_t i = 0; i < m_SharedData->GetIndexCount(); ++i)
        indices[i] = uint16_t((indices[i] >> 8) | (indices[i] << 8));
}

void Mesh::InstallBakedCollisionMeshes(const dynamic_array<uint8_t>& convex, const dynamic_array<uint8_t>& triangles)
{
    // The flag tells the convex form (true) from the triangle form (false).
    m_CollisionCache.InstallBaked(true, convex.data(), convex.size());
    m_CollisionCache.InstallBaked(false, triangles.data(), triangles.size());
}

// Repairs loaded data instead of rejecting the mesh: each record that points outside its buffer is
// emptied or dropped, and one message names all the kinds of fault found.
void Mesh::ValidateLoadedGeometry()
{
    SharedMeshData& data = *m_SharedData;
    const uint32_t vertexCount = data.vertexData.GetVertexCount();
    std::string faults;
    for (SubMesh& subMesh : data.subMeshes)
    {
        if (SubMeshFits(subMesh, data))
            continue;
        // Emptied in place: later sub-meshes keep their material slots.
        subMesh = SubMesh();
        // Assigned, not appended, so several bad sub-meshes are reported once. This is the first
        // check, so no earlier text is lost.
        faults = " sub-meshes outside the index buffer or vertex count were emptied;";
    }
    if (!data.skin.empty() && data.skin.size() != vertexCount)
    {
        data.skin.clear_dealloc();
        faults += " bone influences not one per vertex were dropped;";
    }

    BlendShapeData& shapes = m_Shapes;
    bool shapesDropped = false;
    for (MeshBlendShape& shape : shapes.shapes)
        if (!BlendShapeFits(shape, shapes.vertices, vertexCount))
        {
            // Emptied in place, because channels refer to shapes by index and removing one would
            // shift the others.
            shape = MeshBlendShape();
            shapesDropped = true;
        }
    dynamic_array<MeshBlendShapeChannel> keptChannels(kMemDynamicArray);
    for (const MeshBlendShapeChannel& channel : shapes.channels)
        if (channel.frameIndex >= 0 && channel.frameCount >= 0 &&
            uint64_t(channel.frameIndex) + uint64_t(channel.frameCount) <= shapes.shapes.size())
            keptChannels.push_back(channel);
    if (keptChannels.size() != shapes.channels.size())
    {
        shapes.channels = keptChannels;
        shapesDropped = true;
    }
    // There must be one full weight per shape. An array of another length is brought to the shape
    // count, with 100 as the fill value.
    if (shapes.fullWeights.size() != shapes.shapes.size())
    {
        shapes.fullWeights.resize_initialized(shapes.shapes.size(), 100.0f);
        shapesDropped = true;
    }
    if (shapesDropped)
        faults += " blend-shape records outside the mesh were dropped;";
    if (faults.empty())
        return;
    // Removes the semicolon that ends the last fault; the text is known to be non-empty here.
    faults.pop_back();
    ErrorStringObject(std::string("Mesh '") + GetName() + "' has geometry outside its buffers:" + faults, GetInstanceID());
}
