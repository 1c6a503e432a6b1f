#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexFormats.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"

// What a draw record binds besides its ranges: the index buffer, the vertex streams, the
// declaration and the channel mask. Both ends of a stream keep those of its last full draw
// record, so that a draw binding the same and drawing one range sends that range alone: a third
// of the bytes, and most of a frame's draws repeat their predecessor's inputs (submeshes, batches
// of one mesh). The writer forgets them whenever the reader may have seen other draws since:
// when it switches streams and when it asks the reader to play a display list.
struct SentDrawInputs
{
    // Only draws with no more streams than this are kept.
    static constexpr uint32_t kMaxStreams = kMaxVertexStreams;
    // The stream count of inputs forgotten: no draw has as many, so none matches them, and the
    // draw path needs no check of its own for it.
    static constexpr uint32_t kForgotten = ~0u;

    bool Matches(GfxBuffer* indexBuffer, const VertexStreamSource* streams, uint32_t streamCount,
                 VertexDeclaration* declaration, uint32_t channelMask) const
    {
        return record.streamCount == streamCount && record.indexBuffer == indexBuffer && record.declaration == declaration &&
               record.channelMask == channelMask && SameStreams(streams, streamCount);
    }
    // Keeps the record's inputs, or forgets them when it has too many streams to keep.
    void Keep(const DrawBuffersRecord& sent, const VertexStreamSource* sentStreams)
    {
        if (sent.streamCount > kMaxStreams)
            return Forget();
        record = sent;
        if (sent.streamCount != 0)
            std::memcpy(streams, sentStreams, sent.streamCount * sizeof(VertexStreamSource));
    }
    void Forget() { record.streamCount = kForgotten; }

    // Field by field: the callers' stream arrays carry padding of any value.
    bool SameStreams(const VertexStreamSource* other, uint32_t count) const
    {
        for (uint32_t i = 0; i < count; ++i)
            if (streams[i].buffer != other[i].buffer || streams[i].stride != other[i].stride)
                return false;
        return true;
    }

    DrawBuffersRecord record { nullptr, nullptr, kForgotten, 0, 0 };
    VertexStreamSource streams[kMaxStreams] {};
};
