#pragma once
// A recording device made the main device while alive, whose DynamicVBO is the generic one over
// its recorded buffers, and which keeps the vertices of every draw as they were at draw time.
#include <array>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "TestSupport/RecordingTestDevice.h"

class ImmediateDrawingDevice : public RecordingTestDevice
{
public:
    // One draw range with its vertices in drawing order (through the indices when indexed).
    struct DrawnRange
    {
        GfxPrimitiveType topology;
        bool indexed;
        std::vector<uint16_t> indices;
        std::vector<std::vector<uint8_t>> vertices;
    };

    DynamicVBO* CreateDynamicVBO() override
    {
        return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override
    {
        RecordingTestDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channelMask);
        const std::vector<uint8_t>& bytes = static_cast<const TestBuffer*>(streams[0].buffer)->bytes;
        const uint32_t stride = streams[0].stride;
        for (int32_t r = 0; r < rangeCount; ++r)
        {
            const DrawBuffersRange& range = ranges[r];
            DrawnRange drawn { range.topology, indexBuffer != nullptr, {}, {} };
            auto take = [&](uint32_t vertex) {
                const uint8_t* at = bytes.data() + size_t(vertex) * stride;
                drawn.vertices.emplace_back(at, at + stride);
            };
            if (indexBuffer != nullptr)
            {
                const std::vector<uint8_t>& indexBytes = static_cast<const TestBuffer*>(indexBuffer)->bytes;
                drawn.indices.resize(range.indexCount);
                std::memcpy(drawn.indices.data(), indexBytes.data() + range.indexByteOffset, 2 * range.indexCount);
                for (uint16_t index : drawn.indices)
                    take(range.baseVertex + index);
            }
            else
                for (uint32_t v = 0; v < range.vertexCount; ++v)
                    take(range.firstVertex + v);
            drawnRanges.push_back(std::move(drawn));
        }
    }

    std::vector<DrawnRange> drawnRanges;
};

// Installs a fresh ImmediateDrawingDevice as the main device (capabilities as the test set them
// before) and removes it again.
class MainImmediateDrawingDevice
{
public:
    MainImmediateDrawingDevice()
    {
        device = QUORL_NEW(ImmediateDrawingDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }
    ~MainImmediateDrawingDevice() { DestroyMainGfxDevice(); }
    MainImmediateDrawingDevice(const MainImmediateDrawingDevice&) = delete;
    MainImmediateDrawingDevice& operator=(const MainImmediateDrawingDevice&) = delete;

    ImmediateDrawingDevice* operator->() const { return device; }
    ImmediateDrawingDevice& operator*() const { return *device; }

    ImmediateDrawingDevice* device;
};

// The three floats at a byte offset of a drawn vertex.
inline std::array<float, 3> FloatsAt(const std::vector<uint8_t>& vertex, size_t offset)
{
    std::array<float, 3> values {};
    std::memcpy(values.data(), vertex.data() + offset, sizeof(values));
    return values;
}
