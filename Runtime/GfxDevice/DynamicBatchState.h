#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"

class VertexDeclaration;

// The dynamic batch a device is filling: active from a successful BeginDynamicBatch until
// EndDynamicBatch. Vertices and 16-bit indices are written into one DynamicVBO chunk.
struct DynamicBatchState
{
    bool active = false;
    uint64_t startTicks = 0;
    VertexChannelBinding binding {};
    uint32_t channelMask = 0;
    uint64_t vertexCapacity = 0;
    uint64_t indexCapacity = 0;
    uint64_t verticesWritten = 0;
    uint64_t indicesWritten = 0;
    uint64_t meshesAdded = 0;
    GfxPrimitiveType primitive = kPrimitiveTriangles;
    uint64_t stride = 0;
    DynamicVBOChunkHandle chunk;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    VertexDeclaration* declaration = nullptr;
};
