/*
 * Collects the vertex streams of a draw and adds the device's constant streams for channels the
 * mesh lacks. The order of appending matters, because declarations refer to streams by number.
 */
#include "Runtime/GfxDevice/MeshBuffers.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"

bool MeshBuffers::AppendStream(GfxBuffer* buffer, uint32_t stride)
{
    if (streamCount >= kMaxMeshBufferStreams)
        return false;
    streams[streamCount++] = VertexStreamSource { buffer, stride };
    return true;
}

void AddDefaultVertexStreams(GfxDevice& device, MeshBuffers& buffers, uint32_t vertexCount, uint32_t requestedChannels,
                             uint32_t availableChannels)
{
    const uint32_t missing = requestedChannels & ~availableChannels & uint32_t(GetDeviceCapabilities().vertexChannelMask);
    bool kindAdded[2] = {};
    // Ends at the highest missing channel, and at once when none is missing.
    for (int channel = 0; channel < kVertexChannelCount && (1u << channel) <= missing; ++channel)
    {
        if ((missing & (1u << channel)) == 0)
            continue;
        const int kind = DefaultVertexStreamKind(channel);
        // Channels of one kind share a stream: a missing normal and tangent add one, read at
        // offsets 0 and 4.
        if (kindAdded[kind])
            continue;
        kindAdded[kind] = true;
        const VertexStreamSource stream = device.GetDefaultVertexStream(kind, vertexCount);
        buffers.AppendStream(stream.buffer, stream.stride);
    }
}

void AddDefaultVertexStreams(GfxDevice& device, MeshBuffers& buffers, const DrawBuffersRange& range,
                             uint32_t requestedChannels, uint32_t availableChannels)
{
    // Default streams are read from vertex 0, so they must reach the range's end: base 100, first
    // 20 and count 30 need 150 vertices.
    AddDefaultVertexStreams(device, buffers, range.baseVertex + range.firstVertex + range.vertexCount, requestedChannels,
                            availableChannels);
}
