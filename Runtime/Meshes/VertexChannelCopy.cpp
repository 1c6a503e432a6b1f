/*
 * Copies chosen vertex channels between two buffers whose streams, strides and formats may differ.
 * For each channel in the mask, CopyChannels finds the first element on both sides, then copies
 * bytes if the formats match or converts each component through a float if the pair is supported.
 * The buffers must not overlap, because the copies use memcpy, and both must have room for the
 * given number of vertices, because no size is checked.
 */
#include "Runtime/Meshes/VertexChannelCopy.h"

#include <bit>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Meshes/VertexData.h"

namespace
{
// Points at one channel's element in the first vertex on each side; the strides are the bytes from
// one vertex to the next.
struct ChannelCursor
{
    const uint8_t* source;
    uint32_t sourceStride;
    uint8_t* destination;
    uint32_t destinationStride;
};

// Equal formats: whole words for the common sizes, bytes otherwise; a larger destination
// element is zero-filled behind the copied bytes.
void CopySameFormat(ChannelCursor at, uint32_t vertexCount, uint32_t sourceBytes, uint32_t destinationBytes)
{
    // The smaller size wins: three floats into four copy 12 bytes and leave 4 to zero, while four
    // into three drop the last.
    const uint32_t copied = destinationBytes <= sourceBytes ? destinationBytes : sourceBytes;
    // Both sides packed with equal elements (a channel alone in its stream, read into an array):
    // one block copy.
    if (sourceBytes == destinationBytes && at.sourceStride == sourceBytes && at.destinationStride == destinationBytes)
    {
        std::memcpy(at.destination, at.source, size_t(vertexCount) * sourceBytes);
        return;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const uint8_t* from = at.source + size_t(v) * at.sourceStride;
        uint8_t* to = at.destination + size_t(v) * at.destinationStride;
        // Fixed sizes let the compiler use plain moves in place of a call, and memcpy doesn't need
        // aligned elements.
        switch (copied)
        {
            case 4: std::memcpy(to, from, 4); break;
            case 8: std::memcpy(to, from, 8); break;
            case 12: std::memcpy(to, from, 12); break;
            default: std::memcpy(to, from, copied); break;
        }
        if (destinationBytes > copied)
            std::memset(to + copied, 0, destinationBytes - copied);
    }
}

// A format without a case of its own is read as a four-byte float, so callers must first pass the
// pair through IsSupportedChannelConversion.
float ReadComponentAsFloat(uint8_t format, const uint8_t* at)
{
    switch (format)
    {
        case kChannelFormatFloat16:
        {
            uint16_t half;
            std::memcpy(&half, at, sizeof(half));
            return HalfToFloatExact(half);
        }
        case kChannelFormatUNorm8: return float(*at) / 255.0f;
        case kChannelFormatSNorm8: return float(int8_t(*at)) * (1.0f / 127.0f);
        default:
        {
            float value;
            std::memcpy(&value, at, sizeof(value));
            return value;
        }
    }
}

uint8_t FloatToUNorm8(float value)
{
    if (value <= 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    return uint8_t(value * 255.0f + 0.5f);
}

// A fast floor of value x 127 + 0.5, so a negative whole number lands one lower.
int8_t FloatToSNorm8(float value)
{
    if (value < -1.0f)
        value = -1.0f;
    if (value > 1.0f)
        return 127;
    const float y = value * 127.0f + 0.5f;
    // The cast cuts towards zero, so negative values are moved down first. Value -1 gives -126.5,
    // then about -127.5, and is stored as -127; value -0.5 gives exactly -63 and is stored as -64.
    return y >= 0.0f ? int8_t(int32_t(y)) : int8_t(int32_t(y - 0.99999994f));
}

// Anything other than float or unsigned bytes is written as a signed byte, which holds because
// those are the only targets the support check lets through.
void WriteComponent(uint8_t format, uint8_t* at, float value)
{
    if (format == kChannelFormatFloat)
        std::memcpy(at, &value, sizeof(value));
    else if (format == kChannelFormatUNorm8)
        *at = FloatToUNorm8(value);
    else
        *at = uint8_t(FloatToSNorm8(value));
}

void WriteFillComponent(uint8_t format, uint8_t* at, bool one)
{
    if (format == kChannelFormatFloat)
    {
        const float value = one ? 1.0f : 0.0f;
        std::memcpy(at, &value, sizeof(value));
    }
    else
        *at = !one ? 0 : format == kChannelFormatUNorm8 ? 255 : 127;
}

void ConvertChannel(ChannelCursor at, uint32_t vertexCount, const ChannelInfo& from, const ChannelInfo& to, bool isPosition)
{
    const uint32_t fromSize = GetChannelFormatSize(from.format);
    const uint32_t toSize = GetChannelFormatSize(to.format);
    // Only components present on both sides are converted; extra source components are dropped.
    const uint32_t converted = from.dimension < to.dimension ? from.dimension : to.dimension;
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const uint8_t* source = at.source + size_t(v) * at.sourceStride;
        uint8_t* destination = at.destination + size_t(v) * at.destinationStride;
        for (uint32_t c = 0; c < converted; ++c)
            WriteComponent(to.format, destination + c * toSize, ReadComponentAsFloat(from.format, source + c * fromSize));
        // Missing components become 0, except a position's fourth, which becomes 1 so that the
        // point still takes part in translation by a 4x4 matrix.
        for (uint32_t c = converted; c < to.dimension; ++c)
            WriteFillComponent(to.format, destination + c * toSize, isPosition && c == 3);
    }
}
}

float HalfToFloatExact(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    const uint32_t mantissa = half & 0x3FFu;
    // Infinity and NaN keep an all-ones exponent, and the mantissa bits move along, so a NaN stays
    // a NaN.
    if (exponent == 31)
        return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
    // The exponent bias goes from 15 to 127, hence 112, and the mantissa from 10 to 23 bits, hence
    // the shift by 13. Half 0x3C00 has exponent 15, which becomes 127, giving 1.0.
    if (exponent != 0)
        return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
    // Zero or subnormal: mantissa x 2^-24 is exact in single precision.
    const float magnitude = float(mantissa) * 0x1p-24f;
    // Negating instead of multiplying by a sign keeps negative zero: 0x8000 gives -0.0.
    return sign != 0 ? -magnitude : magnitude;
}

bool IsSupportedChannelConversion(uint8_t from, uint8_t to)
{
    // One side of a conversion has to be float, so half to byte formats is refused, as is anything
    // from 32-bit integers.
    const bool toFloat = to == kChannelFormatFloat && from != kChannelFormatUInt32 && from < kChannelFormatCount;
    const bool fromFloat = from == kChannelFormatFloat && (to == kChannelFormatUNorm8 || to == kChannelFormatSNorm8);
    return toFloat || fromFloat;
}

void CopyChannels(uint32_t vertexCount, uint32_t channelMask,
                  const VertexStreamInfo* sourceStreams, const ChannelInfo* sourceChannels, const uint8_t* sourceData,
                  const VertexStreamInfo* destinationStreams, const ChannelInfo* destinationChannels, uint8_t* destinationData)
{
    // With no vertex the destination may be an empty array's null pointer.
    if (vertexCount == 0)
        return;
    // Stops at the first channel whose bit is above the whole mask, which relies on the bits
    // rising with the channel number.
    for (int channel = 0; channel < kVertexChannelCount && ChannelBit(channel) <= channelMask; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[channel];
        const ChannelInfo& to = destinationChannels[channel];
        const VertexStreamInfo& fromStream = sourceStreams[from.stream];
        const VertexStreamInfo& toStream = destinationStreams[to.stream];
        const ChannelCursor at = {sourceData + fromStream.offset + from.offset, fromStream.stride,
                                  destinationData + toStream.offset + to.offset, toStream.stride};
        // Equal formats are handled before the support check, so even formats that can't be
        // converted can be copied. An unsupported pair logs an error and leaves that channel's
        // destination untouched, while the remaining channels are still copied.
        if (from.format == to.format)
            CopySameFormat(at, vertexCount, GetChannelFormatSize(from.format) * from.dimension,
                           GetChannelFormatSize(to.format) * to.dimension);
        else if (IsSupportedChannelConversion(from.format, to.format))
            ConvertChannel(at, vertexCount, from, to, channel == kVertexChannelPosition);
        else
            ErrorString("Unsupported conversion of vertex formats");
    }
}

void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source, VertexData& destination)
{
    CopyChannels(vertexCount, channelMask, source.GetStreams(), source.GetChannels(), source.GetData(),
                 destination.GetStreams(), destination.GetChannels(), destination.GetData());
}
