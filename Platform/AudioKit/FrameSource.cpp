#include "Platform/AudioKit/FrameSource.h"

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
constexpr uint32_t kDecodeChunkFrames = 4096;
}

uint32_t PCMFrameSource::Fetch(uint64_t first, uint32_t count, float* out)
{
    uint32_t done = 0;
    while (done < count && !EndsBefore(first + done))
    {
        // Copy up to the loop's end (or the sound's) in one piece.
        uint64_t frame = m_Loop.Map(first + done);
        uint64_t stop = m_Loop.loop && frame < m_Loop.end ? m_Loop.end : m_Frames;
        if (frame >= stop)
            break;
        uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(count - done, stop - frame));
        std::memcpy(out + static_cast<size_t>(done) * m_Channels, m_Data + frame * m_Channels, sizeof(float) * run * m_Channels);
        done += run;
    }
    return done;
}

const float* PCMFrameSource::Direct(uint64_t first, uint32_t count)
{
    if (EndsBefore(first))
        return nullptr;
    uint64_t frame = m_Loop.Map(first);
    uint64_t stop = m_Loop.loop && frame < m_Loop.end ? m_Loop.end : m_Frames;
    if (frame + count > stop)
        return nullptr;
    return m_Data + frame * m_Channels;
}

DecoderFrameSource::DecoderFrameSource(DecoderPtr decoder, StreamDecoding decoding, uint32_t aheadFrames)
    : m_Decoder(std::move(decoder)), m_Decoding(decoding), m_AheadFrames(std::max<uint32_t>(aheadFrames, kDecodeChunkFrames))
{
    m_Loop.length = m_Decoder->Format().lengthFrames;
    m_Loop.end = m_Loop.length;
    m_RequestedLoop = m_Loop;
}

void DecoderFrameSource::SetLoop(const LoopRange& loop)
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    bool changed = loop.loop != m_RequestedLoop.loop || loop.start != m_RequestedLoop.start || loop.end != m_RequestedLoop.end;
    m_RequestedLoop = loop;
    if (!changed)
        return;
    m_Loop = loop;
    // Frames decoded ahead followed the old loop: decode again from where the voice reads.
    StartAt(m_ReadPosition);
}

bool DecoderFrameSource::Continues(uint64_t first) const
{
    // Holding, how far the thread got says nothing: a read goes on from what the voice has asked
    // for (or a look-ahead past it, which is decoded on), and starts again anywhere else.
    if (m_Decoding == StreamDecoding::AheadHeld)
        return first >= m_ReadPosition && first <= m_AskedEnd + m_AheadFrames;
    return first >= m_WindowStart && first <= WindowEnd();
}

void DecoderFrameSource::StartAt(uint64_t first)
{
    m_Window.clear();
    m_WindowStart = first;
    m_WindowFrames = 0;
    m_ReadPosition = first;
    m_AskedEnd = first;
    m_EndIndex = UINT64_MAX;
    m_NeedsSeek = true;
    ++m_Generation;
}

void DecoderFrameSource::Restart(uint64_t first)
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (Continues(first))
        m_ReadPosition = first;
    else
        StartAt(first);
}

bool DecoderFrameSource::EndsBefore(uint64_t index) const
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    // Holding, the end is told once the voice has asked for a frame past it: the mix had to find
    // it then, whether or not the thread found it first.
    if (m_Decoding == StreamDecoding::AheadHeld && m_EndIndex >= m_AskedEnd)
        return false;
    return index >= m_EndIndex;
}

bool DecoderFrameSource::DecodeFailed() const
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    return m_DecodeFailed;
}

void DecoderFrameSource::DropBefore(uint64_t first)
{
    if (first <= m_WindowStart)
        return;
    uint64_t drop = std::min(first - m_WindowStart, m_WindowFrames);
    if (drop < m_WindowFrames / 2 && drop < kDecodeChunkFrames)
        return;
    size_t channels = static_cast<size_t>(Channels());
    m_Window.erase(m_Window.begin(), m_Window.begin() + static_cast<ptrdiff_t>(drop * channels));
    m_WindowStart += drop;
    m_WindowFrames -= drop;
}

bool DecoderFrameSource::DecodeChunk(std::unique_lock<std::mutex>& lock)
{
    uint64_t nextIndex = WindowEnd();
    if (nextIndex >= m_EndIndex)
        return false;
    uint64_t frame = m_Loop.Map(nextIndex);
    bool seek = m_NeedsSeek || frame != m_DecoderFrame;
    uint32_t chunk = kDecodeChunkFrames;
    if (m_Loop.loop && m_Loop.end > frame)
        chunk = static_cast<uint32_t>(std::min<uint64_t>(chunk, m_Loop.end - frame));
    uint32_t generation = m_Generation;
    size_t channels = static_cast<size_t>(Channels());
    KitVector<float, MEMORY_STREAM_DECODE> decoded(chunk * channels);
    uint32_t got = 0;
    // Decoding ahead, the decoder runs outside the lock, so the mixer is never kept waiting on a
    // file for frames it already has; the chunk in flight keeps a second decode off the decoder.
    const bool outsideLock = m_Decoding != StreamDecoding::Inline;
    if (outsideLock)
    {
        m_ChunkInFlight = true;
        lock.unlock();
    }
    Result result = seek ? m_Decoder->Seek(frame) : OK;
    if (result == OK || result == ERR_FILE_EOF)
        result = m_Decoder->Read(decoded.data(), chunk, &got);
    if (outsideLock)
    {
        lock.lock();
        m_ChunkInFlight = false;
        m_ChunkDone.notify_all();
    }
    if (generation != m_Generation)
        return true; // a seek came meanwhile: decode again from the new place
    m_NeedsSeek = false;
    m_DecoderFrame = frame + got;
    m_Window.insert(m_Window.end(), decoded.begin(), decoded.begin() + static_cast<ptrdiff_t>(got * channels));
    m_WindowFrames += got;
    if (result == ERR_NOT_READY)
        return false;
    if (result == OK)
        return got > 0;
    // The end of the data, or damaged data, which ends the sound the same way.
    if (result != ERR_FILE_EOF)
        m_DecodeFailed = true;
    else if (m_Loop.loop && m_DecoderFrame > m_Loop.start)
    {
        // The data ended before the loop did: the loop ends where the data does.
        m_Loop.end = std::min(m_Loop.end, m_DecoderFrame);
        m_NeedsSeek = true;
        return true;
    }
    m_EndIndex = WindowEnd();
    return false;
}

void DecoderFrameSource::DecodeUntil(std::unique_lock<std::mutex>& lock, uint64_t end)
{
    while (WindowEnd() < end)
    {
        if (m_ChunkInFlight)
            m_ChunkDone.wait(lock);
        else if (!DecodeChunk(lock))
            return;
    }
}

bool DecoderFrameSource::DecodeAhead()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    DropBefore(m_ReadPosition);
    bool any = false;
    while (!m_ChunkInFlight && WindowEnd() < m_ReadPosition + m_AheadFrames)
    {
        if (!DecodeChunk(lock))
            break;
        any = true;
    }
    return any;
}

uint32_t DecoderFrameSource::Fetch(uint64_t first, uint32_t count, float* out)
{
    std::unique_lock<std::mutex> lock(m_Mutex, std::defer_lock);
    if (m_Decoding != StreamDecoding::Ahead)
        lock.lock();
    else if (!lock.try_lock())
        return 0; // the stream thread is appending: this block starves
    if (!Continues(first))
        StartAt(first);
    m_ReadPosition = first;
    DropBefore(first);
    if (m_Decoding != StreamDecoding::Ahead)
        DecodeUntil(lock, first + count);
    uint64_t available = WindowEnd() > first ? WindowEnd() - first : 0;
    uint32_t done = static_cast<uint32_t>(std::min<uint64_t>(available, count));
    size_t channels = static_cast<size_t>(Channels());
    if (done > 0)
        std::memcpy(out, m_Window.data() + (first - m_WindowStart) * channels, sizeof(float) * done * channels);
    m_AskedEnd = std::max(m_AskedEnd, first + count);
    // The next read begins at first or after it, but not always after these frames: a resampling
    // voice reads a frame or two past where it next starts. Frames from first on stay decoded.
    return done;
}
}
