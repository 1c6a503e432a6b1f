#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/VertexFormats.h"

class VertexData;

// Copies the mask's channels of the first vertexCount vertices from one layout into another,
// converting component formats. An unsupported pair logs "Unsupported conversion of vertex
// formats" and leaves that channel of the destination as it was.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask,
                  const VertexStreamInfo* sourceStreams, const ChannelInfo* sourceChannels, const uint8_t* sourceData,
                  const VertexStreamInfo* destinationStreams, const ChannelInfo* destinationChannels, uint8_t* destinationData);
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source, VertexData& destination);
// Whether CopyChannels converts between the two component formats (equal formats are copied).
bool IsSupportedChannelConversion(uint8_t from, uint8_t to);

// IEEE half to single, exact for subnormals, infinities and NaNs.
float HalfToFloatExact(uint16_t half);
