/*
 * Keeps a mesh's vertices in one block, with tables saying where each channel lies in it.
 * ComputeLayout derives the tables, counts and sizes from channel masks and formats without
 * touching data; the copy constructor, Resize and loading call it first and then make the block
 * agree. Loading needs ApplyStoredChannels before AdoptLoadedBlock, because the second compares
 * the stored size with the m_DataSize that the first computed. m_OwnsData travels with m_Data and
 * decides whether FreeData releases the block or merely forgets it.
 */
#include "Runtime/Meshes/VertexData.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Meshes/VertexChannelCopy.h"

namespace
{
constexpr size_t kBlockAlignment = 32;
// Added to each allocation but not counted in m_DataSize, so sizes compared or stored elsewhere
// exclude it.
constexpr uint32_t kBlockPadding = 16;

uint16_t SwapBytes16(uint16_t value)
{
    return uint16_t((value >> 8) | (value << 8));
}
}

VertexData::VertexData(const VertexData& source, uint32_t channelMask)
{
    // The formats must come from the source, as this object's own channel table is still empty.
    // Mask bits for channels the source lacks drop out, because none of its stream masks contains
    // them.
    ComputeLayout(source.m_VertexCount, channelMask, 0, source.GetStreamMasks(), source.GetChannelFormats());
    if (source.m_Data == nullptr)
        return;
    AllocateZeroedBlock(m_DataSize);
    if (m_DataSize == source.m_DataSize)
        std::memcpy(m_Data, source.m_Data, m_DataSize);
    else
        CopyChannels(m_VertexCount, channelMask, source, *this);
}

VertexData::~VertexData()
{
    FreeData();
}

void VertexData::FreeData()
{
    if (m_OwnsData && m_Data != nullptr)
        QUORL_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    // A released view returns to the owning state; otherwise a block allocated next would not be
    // freed.
    m_OwnsData = true;
}

void VertexData::AllocateZeroedBlock(uint32_t dataSize)
{
    FreeData();
    const size_t bytes = size_t(dataSize) + kBlockPadding;
    m_Data = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemVertexData, bytes, kBlockAlignment));
    std::memset(m_Data, 0, bytes);
}

void VertexData::ComputeLayout(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                               const VertexStreamMasks& streams, const ChannelFormatTable& formats)
{
    // Removal comes before addition, so a channel in both masks stays: current 0b0011, remove
    // 0b0010, add 0b0110 gives 0b0111.
    const uint32_t wanted = ((m_CurrentChannels & ~removeChannels) | addChannels) & kAllChannelsMask;
    m_CurrentChannels = 0;
    m_VertexSize = 0;
    m_VertexCount = vertexCount;
    uint64_t blockOffset = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        VertexStreamInfo& stream = m_Streams[s];
        stream = {};
        // A wanted channel that no stream lists is dropped from the layout without a message.
        stream.channelMask = streams[s] & wanted;
        if (stream.channelMask == 0)
            continue;
        m_CurrentChannels |= stream.channelMask;
        uint32_t stride = 0;
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
        {
            if ((stream.channelMask & ChannelBit(channel)) == 0)
                continue;
            ChannelInfo& info = m_Channels[channel];
            info.stream = uint8_t(s);
            info.offset = uint8_t(stride);
            // Only added channels take their format from the argument. A kept channel goes on
            // using the format already in m_Channels, which is why that table is not cleared up
            // front.
            if ((addChannels & ChannelBit(channel)) != 0)
            {
                info.format = formats[channel].format;
                info.dimension = formats[channel].dimension;
            }
            stride += GetChannelFormatSize(info.format) * info.dimension;
        }
        // Streams start on multiples of 16, but the end of the last one is not rounded. With 3
        // vertices and strides 12 and 8, the first stream ends at 36, the second starts at 48 and
        // the data size is 48 + 24 = 72.
        blockOffset = (blockOffset + 15u) & ~uint64_t(15);
        stream.offset = uint32_t(std::min<uint64_t>(blockOffset, UINT32_MAX));
        stream.stride = uint8_t(stride);
        m_VertexSize += stride;
        blockOffset += uint64_t(vertexCount) * stride;
    }
    // Waits until m_CurrentChannels is complete. Dimension 0 is what HasChannel and
    // GetChannelDataAndStride take as absent.
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        if ((m_CurrentChannels & ChannelBit(channel)) == 0)
            m_Channels[channel] = {};
    // A count read from a file can ask for more than 32 bits of data: the size saturates, which
    // no stored block can cover.
    m_DataSize = uint32_t(std::min<uint64_t>(blockOffset, UINT32_MAX));
    ComputeBatchable();
}

void VertexData::ComputeBatchable()
{
    auto floatOrAbsent = [this](int channel) {
        return m_Channels[channel].dimension == 0 || m_Channels[channel].format == kChannelFormatFloat;
    };
    // The sum is tested, not each channel: one texture coordinate of three halves (6 bytes) fails,
    // while two of them (12 bytes) pass. Absent channels add 0.
    uint32_t texCoordBytes = 0;
    for (int channel = kVertexChannelTexCoord0; channel <= kVertexChannelTexCoord3; ++channel)
        texCoordBytes += GetChannelFormatSize(m_Channels[channel].format) * m_Channels[channel].dimension;
    m_Batchable = floatOrAbsent(kVertexChannelPosition) && floatOrAbsent(kVertexChannelNormal) &&
                  floatOrAbsent(kVertexChannelTangent) && texCoordBytes % 4 == 0;
}

void VertexData::Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                        const VertexStreamMasks& streams, const ChannelFormatTable& formats)
{
    // The old tables are saved because ComputeLayout overwrites them, and CopyChannels still needs
    // them to find its way through the old block.
    ChannelInfo oldChannels[kVertexChannelCount];
    VertexStreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldSize = m_DataSize;

    ComputeLayout(vertexCount, addChannels, removeChannels, streams, formats);
    if (vertexCount == 0)
    {
        FreeData();
        return;
    }
    // Equal tables mean that each kept vertex stays at its address, so reallocating is enough. A
    // single stream starts at 0 for whatever count, but a later one can move: after a stream of
    // stride 12, going from 4 to 5 vertices shifts the next offset from 48 to 64.
    const bool sameTables = std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
                            std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0;
    if (m_Data != nullptr && m_OwnsData && sameTables)
    {
        m_Data = static_cast<uint8_t*>(QUORL_REALLOC_ALIGNED(kMemVertexData, m_Data, size_t(m_DataSize) + kBlockPadding, kBlockAlignment));
        if (m_DataSize > oldSize)
            std::memset(m_Data + oldSize, 0, m_DataSize - oldSize);
        return;
    }
    // The old block is detached before allocating, because AllocateZeroedBlock calls FreeData and
    // would release the vertices that are still to be copied.
    uint8_t* oldData = std::exchange(m_Data, nullptr);
    const bool ownedOld = std::exchange(m_OwnsData, true);
    AllocateZeroedBlock(m_DataSize);
    if (oldData == nullptr)
        return;
    // Shrinking from 10 to 6 vertices copies 6; growing from 6 to 10 also copies 6 and leaves the
    // last 4 zeroed.
    const uint32_t kept = oldCount < vertexCount ? oldCount : vertexCount;
    // Only channels in both layouts are copied. Newly added ones keep the zeros of the fresh
    // block, and one whose format changed is converted.
    CopyChannels(kept, oldMask & m_CurrentChannels, oldStreams, oldChannels, oldData, m_Streams, m_Channels, m_Data);
    // An external array described by InitSingleChannelView stays with its owner; from here on this
    // object has a block of its own.
    if (ownedOld)
        QUORL_FREE(kMemVertexData, oldData);
}

// Blocks change hands without being copied, so the ownership flag has to move together with the
// pointer.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_OwnsData, other.m_OwnsData);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_Batchable, other.m_Batchable);
}

// Channels are found through the tables, so the layout must be in place before the call. A second
// call restores the first: the float bytes 00 00 80 3F become 3F 80 00 00 and back. Components of
// other formats are left alone.
void VertexData::SwapByteOrder()
{
    if (m_Data == nullptr)
        return;
    for (const VertexStreamInfo& stream : m_Streams)
    {
        if (stream.stride == 0)
            continue;
        for (uint32_t v = 0; v < m_VertexCount; ++v)
        {
            uint8_t* vertex = m_Data + stream.offset + size_t(v) * stream.stride;
            for (int channel = 0; channel < kVertexChannelCount; ++channel)
            {
                if ((stream.channelMask & ChannelBit(channel)) == 0)
                    continue;
                const ChannelInfo& info = m_Channels[channel];
                uint8_t* at = vertex + info.offset;
                for (uint32_t c = 0; c < info.dimension; ++c)
                {
                    if (info.format == kChannelFormatFloat)
                    {
                        // Copied through a local because a channel's offset within the vertex need
                        // not be a multiple of 4.
                        uint32_t word;
                        std::memcpy(&word, at + c * 4, 4);
                        word = __builtin_bswap32(word);
                        std::memcpy(at + c * 4, &word, 4);
                    }
                    else if (info.format == kChannelFormatFloat16)
                    {
                        uint16_t half;
                        std::memcpy(&half, at + c * 2, 2);
                        half = SwapBytes16(half);
                        std::memcpy(at + c * 2, &half, 2);
                    }
                }
            }
        }
    }
}

void VertexData::InitSingleChannelView(void* data, uint32_t vertexCount, VertexChannel channel, ChannelFormat format)
{
    FreeData();
    m_Data = static_cast<uint8_t*>(data);
    // Has to follow FreeData, which sets the flag to true. The other channel and stream entries
    // are not reset here, hence the need for a default-constructed object.
    m_OwnsData = false;
    m_VertexCount = vertexCount;
    m_VertexSize = GetChannelByteSize(format);
    m_DataSize = uint32_t(vertexCount * m_VertexSize);
    m_CurrentChannels = ChannelBit(channel);
    m_Streams[0] = {ChannelBit(channel), 0, uint8_t(m_VertexSize)};
    m_Channels[channel] = {0, 0, format.format, format.dimension};
    ComputeBatchable();
}

// The vertices from firstVertex to firstVertex + count must lie within the block. Channels of the
// mask that the layout lacks are skipped.
void VertexData::FillChannelDefaults(uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0 || !HasChannel(VertexChannel(channel)))
            continue;
        const StridedPointer at = GetChannelDataAndStride(channel, firstVertex);
        if (at.data == nullptr)
            continue;
        // Just this channel's bytes are written in each vertex, so channels interleaved with it
        // keep their values.
        const uint32_t bytes = GetChannelFormatSize(m_Channels[channel].format) * m_Channels[channel].dimension;
        const int fill = channel == kVertexChannelColor ? 0xFF : 0;
        for (uint32_t v = 0; v < count; ++v)
            std::memset(at.data + size_t(v) * at.stride, fill, bytes);
    }
}

ChannelFormatTable VertexData::GetChannelFormats() const
{
    ChannelFormatTable formats;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        formats[channel] = {m_Channels[channel].format, m_Channels[channel].dimension};
    return formats;
}

// The masks hold only channels that are present, so passing them to ComputeLayout cannot bring in
// a channel that is absent here.
VertexStreamMasks VertexData::GetStreamMasks() const
{
    VertexStreamMasks masks;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        masks[s] = m_Streams[s].channelMask;
    return masks;
}

StridedPointer VertexData::GetChannelDataAndStride(int channel, uint32_t firstVertex) const
{
    if (channel < 0 || channel >= kVertexChannelCount || m_Data == nullptr || m_Channels[channel].dimension == 0)
        return {};
    const ChannelInfo& info = m_Channels[channel];
    const VertexStreamInfo& stream = m_Streams[info.stream];
    // With stream offset 48, channel offset 12 and stride 20, vertex 2 is at byte 48 + 12 + 2 * 20
    // = 100. The caller keeps firstVertex in range.
    return {m_Data + stream.offset + info.offset + size_t(firstVertex) * stream.stride, stream.stride};
}

// With mask and table both empty, ApplyStoredChannels computes a layout of vertex size 0, and
// AdoptLoadedBlock then sets the vertex count to 0.
void VertexData::ClearLayoutAfterRefusal(const char* reason)
{
    ErrorString(reason);
    m_CurrentChannels = 0;
    std::fill(std::begin(m_Channels), std::end(m_Channels), ChannelInfo());
}

bool VertexData::ChannelsAreKnown() const
{
    for (const ChannelInfo& info : m_Channels)
        if (info.stream >= kMaxVertexStreams || info.format >= kChannelFormatCount || info.dimension > 4)
            return false;
    return true;
}

// Stored offsets are not used: ComputeLayout derives them again from stream, format and dimension.
// A stored table also overrides the stored mask, since the channels with a nonzero dimension
// become the new mask.
void VertexData::ApplyStoredChannels(const dynamic_array<ChannelInfo>& stored)
{
    std::fill(std::begin(m_Channels), std::end(m_Channels), ChannelInfo());
    if (stored.size() == 0)
    {
        // Files from before the channel table: the old six-channel numbering of the mask.
        const uint32_t old = m_CurrentChannels;
        // Bits 0 to 4 keep their place and bit 5 moves to the tangent: 0x23 becomes bits 0 and 1
        // plus the tangent's bit. The table stays empty here, so the default layout below applies.
        m_CurrentChannels = (old & 0x1Fu) | ((old & 0x20u) != 0 ? ChannelBit(kVertexChannelTangent) : 0);
    }
    else if (stored.size() == 6)
    {
        for (int i = 0; i < 5; ++i)
            m_Channels[i] = stored[i];
        m_Channels[kVertexChannelTangent] = stored[5];
        // A byte colour counts as four components whatever dimension is stored, because the stride
        // and the offsets of later channels in its stream are computed from it.
        if (m_Channels[kVertexChannelColor].format == kChannelFormatUNorm8)
            m_Channels[kVertexChannelColor].dimension = 4;
    }
    else if (stored.size() == kVertexChannelCount)
        std::memcpy(m_Channels, stored.data(), sizeof(m_Channels));
    else
        ClearLayoutAfterRefusal("Unknown shader channel count");

    // Must precede the loop below, which uses the stream number as an array index.
    if (!ChannelsAreKnown())
    {
        ErrorString("Vertex data has a channel of unknown stream, format or dimension; it is dropped");
        for (ChannelInfo& info : m_Channels)
            if (info.stream >= kMaxVertexStreams || info.format >= kChannelFormatCount || info.dimension > 4)
                info = {};
    }

    VertexStreamMasks streams = {};
    uint32_t present = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        if (m_Channels[channel].dimension != 0)
        {
            streams[m_Channels[channel].stream] |= ChannelBit(channel);
            present |= ChannelBit(channel);
        }
    // Passing the mask as added and its complement as removed replaces the previous channel set
    // entirely, and makes each format come from the given table.
    if (present != 0)
        ComputeLayout(m_VertexCount, present, ~present, streams, GetChannelFormats());
    else
        ComputeLayout(m_VertexCount, m_CurrentChannels, ~m_CurrentChannels, kDefaultStreamLayout, kDefaultChannelFormats);
}

void VertexData::AdoptLoadedBlock(uint32_t storedSize)
{
    // A count with no channel describes nothing; kept, it would size every caller's arrays.
    if (m_VertexSize == 0)
        m_VertexCount = 0;
    const uint32_t needed = m_DataSize;  // what the recomputed layout covers
    // It is all or nothing: 100 vertices of stride 32 need 3200 bytes, so a block of 3000 keeps
    // none of them. The channels and their formats survive with a count of 0.
    if (m_VertexCount != 0 && (m_Data == nullptr || storedSize < needed))
    {
        ErrorString("Vertex data is shorter than its layout needs; its vertices are dropped");
        ComputeLayout(0, 0, 0, GetStreamMasks(), GetChannelFormats());
        FreeData();
        return;
    }
    // A stored block may be longer than the layout needs; its full size is kept, so writing it out
    // again gives the same number of bytes.
    m_DataSize = m_Data != nullptr ? storedSize : 0;
}
