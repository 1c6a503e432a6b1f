#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/GfxDevice/VertexChannelBinding.h"

// Vertex channels, their component formats and the tables that place channels in streams.

constexpr int kMaxVertexStreams = 4;

constexpr uint32_t ChannelBit(int channel)
{
    return 1u << channel;
}
constexpr uint32_t kAllChannelsMask = 0xFF;
constexpr uint32_t kTexCoordChannelsMask = 0x78;
constexpr uint32_t kSkinnedChannelsMask = 0x83;    // position, normal, tangent
constexpr uint32_t kUnskinnedChannelsMask = 0x7C;  // colour and texture coordinates

enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatUNorm8 = 2,
    kChannelFormatSNorm8 = 3,
    kChannelFormatUInt32 = 4,
    kChannelFormatCount = 5,
};

// One channel's component format and count; 16 bits, the low byte the format.
struct ChannelFormat
{
    uint8_t format = kChannelFormatFloat;
    uint8_t dimension = 0;
    bool operator==(const ChannelFormat&) const = default;
};
using ChannelFormatTable = std::array<ChannelFormat, kVertexChannelCount>;
// One channel mask per stream.
using VertexStreamMasks = std::array<uint32_t, kMaxVertexStreams>;

extern const ChannelFormatTable kDefaultChannelFormats;
extern const VertexStreamMasks kDefaultStreamLayout;  // every channel in stream 0
extern const VertexStreamMasks kSplitStreamLayout;    // skinned channels apart from the others

// Where a channel lives; also its stored record. Dimension 0: the channel is absent.
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    bool operator==(const ChannelInfo&) const = default;
    static const char* GetTypeString() { return "ChannelInfo"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(stream, "stream", 1);
        transfer.Transfer(offset, "offset", 1);
        transfer.Transfer(format, "format", 1);
        transfer.Transfer(dimension, "dimension", 1);
    }
};

struct VertexStreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
    bool operator==(const VertexStreamInfo&) const = default;
};

// A channel's first element and the byte distance between vertices.
struct StridedPointer
{
    uint8_t* data = nullptr;
    uint32_t stride = 1;
};
template<class T>
struct StridedView
{
    T* data = nullptr;
    uint32_t stride = 0;

    explicit operator bool() const { return data != nullptr; }
    T& operator[](size_t vertex) const
    {
        using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
        return *reinterpret_cast<T*>(reinterpret_cast<Byte*>(data) + vertex * stride);
    }
};

// Bytes per component of a format; 0 for values no format has.
uint32_t GetChannelFormatSize(uint8_t format);
inline uint32_t GetChannelByteSize(const ChannelFormat& format)
{
    return GetChannelFormatSize(format.format) * format.dimension;
}
// The summed sizes of the mask's channels; offsets (8 entries) get each present channel's
// running offset when given.
uint32_t ComputeVertexSize(uint32_t channelMask, const ChannelFormatTable& formats, uint32_t* offsets = nullptr);
// {stream 0, running offset, format, dimension} for each channel of the mask; returns the stride.
uint32_t BuildChannelLayout(uint32_t channelMask, const ChannelFormatTable& formats, ChannelInfo* channels);
// The same over both masks, formats from the first table for the first mask's channels.
uint32_t BuildChannelLayoutWithDefaults(uint32_t maskA, const ChannelFormatTable& formatsA, uint32_t maskB,
                                        const ChannelFormatTable& defaults, ChannelInfo* channels);
