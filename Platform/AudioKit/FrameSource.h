#pragma once
// Where a voice reads its frames. Indices are "unrolled": a looping voice counts on past the loop
// end and the source maps each index back into the loop, so a voice only ever reads forward.
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "Platform/AudioKit/Decoder.h"

namespace AudioKit
{
struct LoopRange
{
    bool loop = false;
    uint64_t start = 0;
    uint64_t end = 0;    // exclusive
    uint64_t length = 0; // frames in the sound; kUnknownLength when not known

    // The frame of the sound an unrolled index stands for.
    uint64_t Map(uint64_t index) const
    {
        if (!loop || index < end || end <= start)
            return index;
        return start + (index - start) % (end - start);
    }
};

class FrameSource : public KitObject
{
public:
    virtual ~FrameSource() = default;
    virtual int Channels() const = 0;
    // Copies the frames [first, first + count) and answers how many were there: fewer at the end of
    // the sound or while a stream starves.
    virtual uint32_t Fetch(uint64_t first, uint32_t count, float* out) = 0;
    // The frames in place when they lie together in decoded memory; null otherwise.
    virtual const float* Direct(uint64_t, uint32_t) { return nullptr; }
    // Reading continues at first (after a seek or a change of the loop).
    virtual void Restart(uint64_t first) = 0;
    // No frame will come at or after index.
    virtual bool EndsBefore(uint64_t index) const = 0;
    virtual void SetLoop(const LoopRange& loop) = 0;
};

class PCMFrameSource : public FrameSource
{
public:
    PCMFrameSource(const float* data, uint64_t frames, int channels) : m_Data(data), m_Frames(frames), m_Channels(channels) {}
    int Channels() const override { return m_Channels; }
    uint32_t Fetch(uint64_t first, uint32_t count, float* out) override;
    const float* Direct(uint64_t first, uint32_t count) override;
    void Restart(uint64_t) override {}
    bool EndsBefore(uint64_t index) const override { return !m_Loop.loop && index >= m_Frames; }
    void SetLoop(const LoopRange& loop) override { m_Loop = loop; }

private:
    const float* m_Data;
    uint64_t m_Frames;
    int m_Channels;
    LoopRange m_Loop;
};

// Where a decoder's frames are made.
enum class StreamDecoding
{
    // In Fetch, on the mixing thread: a kept-compressed sample's voices, and offline user streams,
    // whose callbacks read what the game does frame by frame.
    Inline,
    // Ahead on the stream thread; a block whose frames are not there in time starves (live output).
    Ahead,
    // Ahead on the stream thread, and the mix takes exactly the frames it asks for (offline): it
    // waits for a chunk the thread is decoding, or decodes it itself when the thread has not begun
    // it, and decides where to read from and whether the sound ended by what it has asked for,
    // never by how far the thread got. So every run mixes the same frames and ends the voice in
    // the same block, whatever the threads' timing.
    AheadHeld,
};

// Frames decoded into a window that moves forward, inline or ahead on the stream thread
// (DecodeAhead). Decoding ahead, one chunk at a time is decoded, outside the lock, by the stream
// thread or (holding) the mix.
class DecoderFrameSource : public FrameSource
{
public:
    DecoderFrameSource(DecoderPtr decoder, StreamDecoding decoding, uint32_t aheadFrames);
    int Channels() const override { return m_Decoder->Format().channels; }
    uint32_t Fetch(uint64_t first, uint32_t count, float* out) override;
    void Restart(uint64_t first) override;
    bool EndsBefore(uint64_t index) const override;
    void SetLoop(const LoopRange& loop) override;
    // Stream thread: decodes until the window holds the look-ahead. False when nothing was to do.
    bool DecodeAhead();
    Decoder& GetDecoder() { return *m_Decoder; }
    // Whether decoding stopped on data the decoder could not read (the sound ends there).
    bool DecodeFailed() const;

private:
    uint64_t WindowEnd() const { return m_WindowStart + m_WindowFrames; }
    // Whether a read from first goes on with the frames decoded so far.
    bool Continues(uint64_t first) const;
    // Drops the window: decoding starts again at first.
    void StartAt(uint64_t first);
    // Decodes (or, holding, waits for the thread's chunk) until the window reaches end, the sound
    // ends or its bytes are not there yet.
    void DecodeUntil(std::unique_lock<std::mutex>& lock, uint64_t end);
    // Decodes one chunk at the end of the window; false when nothing more can come now.
    bool DecodeChunk(std::unique_lock<std::mutex>& lock);
    void DropBefore(uint64_t first);

    DecoderPtr m_Decoder;
    StreamDecoding m_Decoding;
    uint32_t m_AheadFrames;
    mutable std::mutex m_Mutex;
    std::condition_variable m_ChunkDone;
    LoopRange m_Loop;          // the loop decoded, its end cut short where the data ends first
    LoopRange m_RequestedLoop; // the loop the voice set
    KitVector<float, MEMORY_STREAM_DECODE> m_Window;
    uint64_t m_WindowStart = 0;
    uint64_t m_WindowFrames = 0;
    uint64_t m_ReadPosition = 0;   // where the voice last read from: no later read begins before it
    uint64_t m_AskedEnd = 0;       // the end of the frames the voice has asked for since the last start
    uint64_t m_DecoderFrame = 0;   // frame of the sound the decoder stands at
    uint64_t m_EndIndex = UINT64_MAX;
    bool m_NeedsSeek = true;
    bool m_ChunkInFlight = false;  // a chunk is being decoded outside the lock
    bool m_DecodeFailed = false;
    uint32_t m_Generation = 0;
};
}
