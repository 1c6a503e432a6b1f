// The device side of a mesh: uploads into its rendering data, draw buffers and draw ranges.
#include <algorithm>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Meshes/StripTriangles.h"
#include "Runtime/Meshes/SubMeshDrawRange.h"

namespace
{
// Tells UploadToDevice whether the index data can go to the device as stored or has to be expanded
// to triangle lists first. One strip or quad submesh is enough to send the whole buffer down the
// converting path.
bool HasStripsOrQuads(const dynamic_array<SubMesh>& subMeshes)
{
    return std::any_of(subMeshes.begin(), subMeshes.end(), [](const SubMesh& subMesh) {
        return subMesh.topology == kPrimitiveTriangleStrip || subMesh.topology == kPrimitiveQuads;
    });
}
}

// Gives this mesh rendering data that nobody else holds, because render nodes take references
// through AcquireRenderingData and may still be drawing from the current buffers. A count of 1
// means the mesh is the sole holder and can write in place.
void Mesh::DetachRenderingData()
{
    if (m_RenderingData->GetRefCount() == 1)
        return;
    // The clone is made before the mesh drops its reference, since that release may be the last
    // one and end the old object.
    SharedMeshRenderingData* copy = m_RenderingData->Clone();
    m_RenderingData->Release();
    m_RenderingData = copy;
}

// Sends the changed parts of the shared data to the device and then clears their change bits.
// Without a device it returns with the bits still set, which PrepareAfterLoad reads as "not
// uploaded".
void Mesh::UploadToDevice()
{
    if (!HasMainGfxDevice() || m_SharedData == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    // Keeps every array handed to the device alive until the device is done with it.
    SharedMeshData* keepAlive = AcquireSharedData();
    // Detaching comes before the first buffer is created or updated, so the writes below land in
    // buffers that belong to this mesh alone.
    DetachRenderingData();
    ReleaseWeightBuffers();
    const SharedMeshData& data = *m_SharedData;
    const int32_t updateMode = (m_ChangeBits & kDynamicBuffersHint) != 0 ? 1 : 0;
    const char* name = GetName();
    if ((m_ChangeBits & kVerticesChanged) != 0)
    {
        const VertexData& vertices = data.vertexData;
        for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        {
            const VertexStreamInfo& info = vertices.GetStream(stream);
            // A stream gets a buffer only if some channel uses it and there are vertices with CPU
            // bytes behind them. Otherwise its old buffer is released, so a removed channel leaves
            // no outdated data to draw from.
            GfxBuffer* buffer = info.channelMask != 0 && vertices.GetVertexCount() > 0 && vertices.GetData() != nullptr
                                    ? m_RenderingData->CreateStreamBuffer(device, stream)
                                    : nullptr;
            if (buffer == nullptr)
            {
                m_RenderingData->ReleaseStream(stream);
                continue;
            }
            // The size covers the whole interleaved stream: a stride of 24 with 100 vertices
            // uploads 2400 bytes. The flag lets the device read the array after the call returns,
            // which is what the reference in keepAlive is for.
            device.UpdateBuffer(buffer, 0, updateMode, uint32_t(info.stride) * vertices.GetVertexCount(),
                                vertices.GetData() + info.offset, kGfxBufferDataStaysValid);
            device.SetBufferName(buffer, name);
            m_RenderingData->SetStreamStride(stream, info.stride);
        }
        MeshVertexFormatManager* formats = MeshVertexFormatManager::Get();
        m_RenderingData->SetFormat(formats != nullptr ? &formats->GetFormat(vertices.GetChannels()) : nullptr);
    }
    if ((m_ChangeBits & kIndicesChanged) != 0)
    {
        // The index buffer is counted in bytes, so 2 is the smallest size that holds one 16-bit
        // index.
        GfxBuffer* buffer = data.indexBuffer.size() >= 2 ? m_RenderingData->CreateIndexBuffer(device) : nullptr;
        if (buffer == nullptr)
            m_RenderingData->ReleaseIndexBuffer();
        else if (!HasStripsOrQuads(data.subMeshes))
            device.UpdateBuffer(buffer, 0, updateMode, 2 * data.GetIndexCount(), data.indexBuffer.data(), kGfxBufferDataStaysValid);
        else
        {
            // The converted lists live only on the device, after the mesh's own indices; the
            // device copies the temporary bytes before the call returns.
            dynamic_array<uint16_t> converted(kMemTempAlloc);
            // Converting works on a copy, so the CPU indices keep their strip and quad layout for
            // later reads such as ReadTriangles.
            converted.assign(data.GetIndices(), data.GetIndices() + data.GetIndexCount());
            ConvertStripsAndQuads(m_SharedData->subMeshes.data(), m_SharedData->subMeshes.size(), converted);
            device.UpdateBuffer(buffer, 0, updateMode, uint32_t(2 * converted.size()), converted.data(), 0);
        }
        if (buffer != nullptr)
            device.SetBufferName(buffer, name);
    }
    // The reference goes to the device only after both updates have been issued, since either one
    // may still point into the shared arrays.
    device.ReleaseSharedMeshData(keepAlive);
    // Only the two upload bits are cleared; kDynamicBuffersHint lives in the same byte and has to
    // survive for the next upload.
    m_ChangeBits &= uint8_t(~(kVerticesChanged | kIndicesChanged));
}

bool Mesh::FillDrawBuffers(MeshBuffers& buffers, uint32_t requestedChannels, Mesh* additionalStreamsMesh)
{
    // Edits are uploaded lazily, at the first draw that needs them. A mesh that is neither
    // readable nor keeps its vertices may have had its CPU copy freed by PrepareAfterLoad, and
    // uploading then would release the streams it still draws from.
    if ((m_IsReadable || m_KeepVertices) && (m_ChangeBits & (kVerticesChanged | kIndicesChanged)) != 0)
        UploadToDevice();
    // Resetting first means a false return leaves the caller with empty buffers instead of those
    // of an earlier draw.
    buffers = MeshBuffers();
    MeshVertexFormat* format = m_RenderingData != nullptr ? m_RenderingData->GetFormat() : nullptr;
    if (format == nullptr || GetVertexCount() == 0 || !HasMainGfxDevice())
        return false;
    buffers.indexBuffer = m_RenderingData->GetIndexBuffer();
    // The mesh's own streams are appended before the additional mesh's. The available mask then
    // grows by the second mesh's channels, so default streams are worked out against what both
    // supply together.
    m_RenderingData->AppendStreams(buffers);
    uint32_t available = GetVertexData().GetChannelMask();
    const MeshVertexFormat* additionalFormat = nullptr;
    if (additionalStreamsMesh != nullptr && additionalStreamsMesh->m_RenderingData != nullptr &&
        additionalStreamsMesh->m_RenderingData->AppendStreams(buffers) > 0)
    {
        available |= additionalStreamsMesh->GetVertexData().GetChannelMask();
        additionalFormat = additionalStreamsMesh->m_RenderingData->GetFormat();
    }
    AddDefaultVertexStreams(GetMainGfxDevice(), buffers, GetVertexCount(), requestedChannels, available);
    buffers.vertexDeclaration = format->GetVertexDeclaration(requestedChannels, additionalFormat);
    // A mesh without indices still counts as drawable as long as it has at least one stream.
    return buffers.indexBuffer != nullptr || buffers.streamCount > 0;
}

DrawBuffersRange Mesh::GetDrawRange(int subMesh, bool tessellationActive) const
{
    return GetSubMeshDrawRange(GetSubMesh(subMesh), tessellationActive);
}

// Rewrites channels stored in a vertex format the device cannot read as 32-bit floats. The
// dimension is kept except for normals, which become three floats: a four-component SNorm8 normal
// turns into Float3, while a two-component half-float UV turns into Float2.
void Mesh::ConvertUnsupportedFormats()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const VertexData& vertices = GetVertexData();
    ChannelFormatTable formats = vertices.GetChannelFormats();
    uint32_t recreate = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        const bool unsupported = (info.format == kChannelFormatFloat16 && !caps.hasVertexHalfFloat) ||
                                 (info.format == kChannelFormatSNorm8 && !caps.hasVertexSNorm8);
        if (info.dimension == 0 || !unsupported)
            continue;
        formats[channel] = ChannelFormat { kChannelFormatFloat, channel == kVertexChannelNormal ? uint8_t(3) : info.dimension };
        recreate |= ChannelBit(channel);
    }
    // The channel mask stays the same and only the channels in the recreate mask change format;
    // with none of them set, the vertices are not touched.
    if (recreate != 0)
        ResizeVertices(GetVertexCount(), vertices.GetChannelMask(), formats, recreate);
}

int32_t Mesh::GetPrimitiveCount() const
{
    int64_t primitives = 0;
    for (const SubMesh& subMesh : m_SharedData->subMeshes)
    {
        // Widened to signed 64 bits so that the subtractions below go negative for short strips
        // instead of wrapping around.
        const int64_t count = subMesh.indexCount;
        int64_t added = 0;
        switch (subMesh.topology)
        {
            case kPrimitiveTriangles: added = count / 3; break;
            case kPrimitiveTriangleStrip: added = count - 2; break;
            // Each complete quad counts as two triangles and leftover indices are dropped: 9
            // indices give 9 / 4 = 2 quads, so 4 primitives.
            case kPrimitiveQuads: added = (count / 4) * 2; break;
            case kPrimitiveLines: added = count / 2; break;
            case kPrimitiveLineStrip: added = count - 1; break;
            case kPrimitivePoints: added = count; break;
            default: break;
        }
        // An empty triangle strip yields -2 and an empty line strip -1; both count as zero and
        // take nothing from the other submeshes.
        primitives += std::max<int64_t>(added, 0);
    }
    return int32_t(std::min<int64_t>(primitives, INT32_MAX));
}

// Formats are converted before the upload, so the device gets data it can read, and the CPU copies
// are dropped only after the upload, which reads them.
void Mesh::PrepareAfterLoad()
{
    ResetDerivedSkinData();
    ConvertUnsupportedFormats();
    if ((m_ChangeBits & (kVerticesChanged | kIndicesChanged)) != 0)
        UploadToDevice();
    // Without a device nothing was uploaded, so the CPU copies are all there is.
    const bool uploaded = (m_ChangeBits & (kVerticesChanged | kIndicesChanged)) == 0;
    // Skinned meshes keep their CPU data even when scripts may not read them.
    if (m_IsReadable || !uploaded || !m_SharedData->skin.empty())
        return;
    // Other holders may share this data, so the mesh takes its own copy before freeing arrays in
    // it.
    DetachSharedData();
    if (!m_KeepVertices)
        m_SharedData->vertexData.FreeData();
    if (!m_KeepIndices)
        m_SharedData->indexBuffer.clear_dealloc();
}
