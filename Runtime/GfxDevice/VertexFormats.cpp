/*
 * Holds the default channel formats and stream splits, and packs the channels of a mask tightly in
 * channel order, without padding.
 */
#include "Runtime/GfxDevice/VertexFormats.h"

// Indexed by VertexChannel. With all eight channels the sizes are 12 + 12 + 4 + 4 * 8 + 16 = 76
// bytes.
const ChannelFormatTable kDefaultChannelFormats = {{
    {kChannelFormatFloat, 3},
    {kChannelFormatFloat, 3},
    {kChannelFormatUNorm8, 4},
    {kChannelFormatFloat, 2},
    {kChannelFormatFloat, 2},
    {kChannelFormatFloat, 2},
    {kChannelFormatFloat, 2},
    {kChannelFormatFloat, 4},
}};
const VertexStreamMasks kDefaultStreamLayout = {kAllChannelsMask, 0, 0, 0};
const VertexStreamMasks kSplitStreamLayout = {kSkinnedChannelsMask, kUnskinnedChannelsMask, 0, 0};

uint32_t GetChannelFormatSize(uint8_t format)
{
    static constexpr uint8_t kSizes[kChannelFormatCount] = {4, 2, 1, 1, 4};
    return format < kChannelFormatCount ? kSizes[format] : 0;
}

uint32_t ComputeVertexSize(uint32_t channelMask, const ChannelFormatTable& formats, uint32_t* offsets)
{
    uint32_t size = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        if (offsets != nullptr)
            offsets[channel] = size;
        size += GetChannelByteSize(formats[channel]);
    }
    return size;
}

uint32_t BuildChannelLayoutWithDefaults(uint32_t maskA, const ChannelFormatTable& formatsA, uint32_t maskB,
                                        const ChannelFormatTable& defaults, ChannelInfo* channels)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        const uint32_t bit = ChannelBit(channel);
        // Entries of absent channels are left untouched, so the caller must have zeroed them for
        // dimension 0 to mean absent.
        if (((maskA | maskB) & bit) == 0)
            continue;
        const ChannelFormat& format = (maskA & bit) != 0 ? formatsA[channel] : defaults[channel];
        // The offset is stored in 8 bits, so each channel has to start below byte 256. Mask 0x05
        // with the default formats puts position at 0 and colour at 12, and returns 16.
        channels[channel] = {0, uint8_t(stride), format.format, format.dimension};
        stride += GetChannelByteSize(format);
    }
    return stride;
}

uint32_t BuildChannelLayout(uint32_t channelMask, const ChannelFormatTable& formats, ChannelInfo* channels)
{
    // The second mask is empty, so the table passed as defaults is never read.
    return BuildChannelLayoutWithDefaults(channelMask, formats, 0, formats, channels);
}
