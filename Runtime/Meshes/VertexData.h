#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/GfxDevice/VertexFormats.h"

// A mesh's vertex block: up to eight channels, each in one of up to four streams interleaved
// inside one data block. Stream offsets are multiples of 16; the block has 16 zero bytes behind
// the data and is allocated with alignment 32 under the VertexData label.
class VertexData
{
public:
    VertexData() = default;
    // A copy holding only the channels of the mask.
    VertexData(const VertexData& source, uint32_t channelMask);
    // A deep copy with every channel.
    VertexData(const VertexData& source) : VertexData(source, source.m_CurrentChannels) {}
    VertexData& operator=(const VertexData&) = delete;
    ~VertexData();

    static const char* GetTypeString() { return "VertexData"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

    // Recomputes the channel and stream tables, counts and sizes; touches no data.
    void ComputeLayout(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                       const VertexStreamMasks& streams, const ChannelFormatTable& formats);
    // ComputeLayout, then keeps, moves or converts the existing vertices.
    void Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                const VertexStreamMasks& streams, const ChannelFormatTable& formats);
    void Swap(VertexData& other);
    // Byte-reverses the float and half components of every vertex in place.
    void SwapByteOrder();
    // On a default-constructed vertex data: describes an external array of one channel.
    void InitSingleChannelView(void* data, uint32_t vertexCount, VertexChannel channel, ChannelFormat format);
    // 0xFF bytes for the colour channel, zeros for every other channel of the mask.
    void FillChannelDefaults(uint32_t firstVertex, uint32_t count, uint32_t channelMask);
    // Frees the block; the layout and vertex count stay.
    void FreeData();

    ChannelFormatTable GetChannelFormats() const;
    VertexStreamMasks GetStreamMasks() const;
    // The channel's address in the given vertex and its stream's stride; {null, 1} when the
    // channel is -1 or absent, or there is no block.
    StridedPointer GetChannelDataAndStride(int channel, uint32_t firstVertex = 0) const;
    template<class T>
    StridedView<T> GetChannelView(VertexChannel channel, VertexChannelFormat format, int minimumDimension) const;

    bool HasChannel(VertexChannel channel) const { return m_Channels[channel].dimension != 0; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const VertexStreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const VertexStreamInfo* GetStreams() const { return m_Streams; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint64_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetData() { return m_Data; }
    const uint8_t* GetData() const { return m_Data; }
    bool IsBatchable() const { return m_Batchable; }

private:
    void AllocateZeroedBlock(uint32_t dataSize);
    void ComputeBatchable();
    // Reading: the stored channel table (0, 6 or 8 entries) becomes the layout.
    void ApplyStoredChannels(const dynamic_array<ChannelInfo>& stored);
    void ClearLayoutAfterRefusal(const char* reason);
    // After reading the block: data too short for the layout keeps no vertices.
    void AdoptLoadedBlock(uint32_t storedSize);
    // Whether the checked fields of every channel are in range.
    bool ChannelsAreKnown() const;

    ChannelInfo m_Channels[kVertexChannelCount] = {};
    VertexStreamInfo m_Streams[kMaxVertexStreams] = {};
    uint64_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    bool m_OwnsData = true;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    bool m_Batchable = true;
};

template<class T>
StridedView<T> VertexData::GetChannelView(VertexChannel channel, VertexChannelFormat format, int minimumDimension) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (m_Data == nullptr || info.dimension == 0 || info.format != format || info.dimension < minimumDimension)
        return {};
    // Byte channels of odd sizes can leave later channels unaligned: no typed view for those.
    const StridedPointer at = GetChannelDataAndStride(channel);
    if ((reinterpret_cast<uintptr_t>(at.data) | at.stride) % alignof(T) != 0)
        return {};
    return {reinterpret_cast<T*>(at.data), at.stride};
}

template<class TransferVisitor>
void VertexData::TransferFields(TransferVisitor& transfer)
{
    constexpr uint32_t kHidden = 1;
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels", kHidden);
    transfer.Transfer(m_VertexCount, "m_VertexCount", kHidden);
    dynamic_array<ChannelInfo> channels(kMemTempAlloc);
    if constexpr (!kTransferReads<TransferVisitor>)
        channels.assign(m_Channels, m_Channels + kVertexChannelCount);
    transfer.Transfer(channels, "m_Channels", kHidden);
    if constexpr (kTransferReads<TransferVisitor>)
        ApplyStoredChannels(channels);

    int32_t dataSize = static_cast<int32_t>(m_DataSize);
    transfer.TransferTypelessSize(dataSize, "m_DataSize", kHidden);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        FreeData();
        if (LastFieldWasRead(transfer))
        {
            AllocateZeroedBlock(static_cast<uint32_t>(dataSize));
            transfer.TransferTypelessBytes(dataSize, m_Data);
        }
        AdoptLoadedBlock(static_cast<uint32_t>(dataSize));
    }
    else
        transfer.TransferTypelessBytes(dataSize, m_Data);
    transfer.Align();
}
