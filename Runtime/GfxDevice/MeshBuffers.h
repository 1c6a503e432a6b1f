#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"

class GfxBuffer;
class GfxDevice;
class VertexDeclaration;

constexpr int kMaxMeshBufferStreams = 4;

// What one draw is made from: the index buffer, the vertex streams in declaration order and the
// declaration that reads them.
struct MeshBuffers
{
    GfxBuffer* indexBuffer = nullptr;
    uint32_t streamCount = 0;
    VertexStreamSource streams[kMaxMeshBufferStreams] = {};
    VertexDeclaration* vertexDeclaration = nullptr;

    // Appends a stream while fewer than four are in use; false when full.
    bool AppendStream(GfxBuffer* buffer, uint32_t stride);
};

// The device's constant streams for channels a mesh lacks: kind 1 holds a direction pattern
// (normal (0, 0, 1) at offset 0, tangent (1, 0, 0, 0) at offset 4), kind 0 white at offset 0 and
// zeros at offset 4.
inline int DefaultVertexStreamKind(int channel)
{
    return channel == kVertexChannelNormal || channel == kVertexChannelTangent ? 1 : 0;
}
inline uint32_t DefaultVertexStreamOffset(int channel)
{
    return channel == kVertexChannelNormal || channel == kVertexChannelColor ? 0 : 4;
}

// Appends the device's default streams for requested channels that are neither available nor
// outside the device's default-channel mask: one stream per kind, in channel order, so the
// stream numbers match those MeshVertexFormat::GetVertexDeclaration gives.
void AddDefaultVertexStreams(GfxDevice& device, MeshBuffers& buffers, uint32_t vertexCount, uint32_t requestedChannels,
                             uint32_t availableChannels);
// The same for a draw range: base vertex + first vertex + vertex count vertices.
void AddDefaultVertexStreams(GfxDevice& device, MeshBuffers& buffers, const DrawBuffersRange& range,
                             uint32_t requestedChannels, uint32_t availableChannels);
